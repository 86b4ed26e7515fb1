// "Configura board": everything a template set up on a board, changeable afterwards, in five tabs.
import { Settings2 } from 'lucide-react';
import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { Modal } from '../../kit/Modal';
import { useData } from '../../useStore';
import { CardTemplateSettings } from './CardTemplateSettings';
import { ColumnSettings } from './ColumnSettings';
import { GeneralSettings } from './GeneralSettings';
import { PropertySettings } from './PropertySettings';
import { TagSettings } from './TagSettings';
import './BoardSettingsDialog.css';

export type BoardSettingsSection = 'general' | 'columns' | 'tags' | 'properties' | 'templates';

export const BOARD_SETTINGS_SECTIONS: readonly { id: BoardSettingsSection; label: string }[] = [
  { id: 'general', label: 'Generale' },
  { id: 'columns', label: 'Colonne' },
  { id: 'tags', label: 'Etichette' },
  { id: 'properties', label: 'Proprietà' },
  { id: 'templates', label: 'Template card' },
];

export interface BoardSettingsDialogProps {
  boardId: string;
  onClose: () => void;
  /** The tab shown first: "Configura" opens the columns, "Impostazioni board" the general tab. */
  section?: BoardSettingsSection;
}

export function BoardSettingsDialog({ boardId, onClose, section = 'columns' }: BoardSettingsDialogProps) {
  const board = useData((d) => d.boards.find((b) => b.id === boardId));
  const [tab, setTab] = useState<BoardSettingsSection>(section);
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);
  const baseId = useId();

  // An undo can take the board away under the dialog; there is nothing left to configure then.
  const missing = board === undefined;
  useEffect(() => {
    if (missing) onClose();
  }, [missing, onClose]);
  if (!board) return null;

  const onTabKey = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const last = BOARD_SETTINGS_SECTIONS.length - 1;
    const moves: Record<string, number> = {
      ArrowRight: index === last ? 0 : index + 1,
      ArrowLeft: index === 0 ? last : index - 1,
      Home: 0,
      End: last,
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = moves[event.key];
    setTab(BOARD_SETTINGS_SECTIONS[next].id);
    tabs.current[next]?.focus();
  };

  return (
    <Modal title="Configura board" icon={<Settings2 size={16} />} width={680} onClose={onClose} className="board-settings">
      <div className="board-settings-tabs" role="tablist" aria-label="Sezioni">
        {BOARD_SETTINGS_SECTIONS.map((entry, index) => {
          const active = entry.id === tab;
          return (
            <button
              key={entry.id}
              ref={(element) => {
                tabs.current[index] = element;
              }}
              type="button"
              role="tab"
              id={`${baseId}-tab-${entry.id}`}
              aria-selected={active}
              aria-controls={`${baseId}-panel`}
              tabIndex={active ? 0 : -1}
              data-autofocus={active ? '' : undefined}
              className={active ? 'board-settings-tab active' : 'board-settings-tab'}
              onClick={() => setTab(entry.id)}
              onKeyDown={(event) => onTabKey(event, index)}
            >
              {entry.label}
            </button>
          );
        })}
      </div>
      <div className="board-settings-panel" role="tabpanel" id={`${baseId}-panel`} aria-labelledby={`${baseId}-tab-${tab}`}>
        {tab === 'general' && <GeneralSettings board={board} />}
        {tab === 'columns' && <ColumnSettings board={board} />}
        {tab === 'tags' && <TagSettings board={board} />}
        {tab === 'properties' && <PropertySettings board={board} />}
        {tab === 'templates' && <CardTemplateSettings board={board} />}
      </div>
    </Modal>
  );
}
