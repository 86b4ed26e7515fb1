// "Nuova board": picks one of the templates, a name and a workstream, creates the board and opens it.
import { KanbanSquare } from 'lucide-react';
import { useId, useRef, useState, type KeyboardEvent } from 'react';
import { addBoard } from '../../core/operations/boards';
import { store } from '../../core/store/store';
import { BOARD_TEMPLATES, type BoardTemplateId } from '../../core/templates/templates';
import { Chip } from '../kit/Chip';
import { Modal } from '../kit/Modal';
import { useData } from '../useStore';
import { DropDown } from './settings/DropDown';
import { NO_WORKSTREAM, workstreamOptions } from './settings/workstreamOptions';
import './NewBoardDialog.css';

const close = () => store.set({ newBoardFor: null });

const COLUMNS = 2;

export function NewBoardDialog({ workstreamId }: { workstreamId: string | null }) {
  const workstreams = useData((d) => d.workstreams);
  const [templateId, setTemplateId] = useState<BoardTemplateId>(BOARD_TEMPLATES[0].id);
  const [name, setName] = useState('');
  // A workstream that no longer exists reads as none.
  const [chosen, setChosen] = useState<string>(() =>
    workstreamId !== null && workstreams.some((w) => w.id === workstreamId) ? workstreamId : NO_WORKSTREAM,
  );
  const tiles = useRef<(HTMLButtonElement | null)[]>([]);
  const nameId = useId();
  const descriptionId = useId();
  const template = BOARD_TEMPLATES.find((t) => t.id === templateId) ?? BOARD_TEMPLATES[0];

  const create = (id: BoardTemplateId = templateId) => {
    const picked = BOARD_TEMPLATES.find((t) => t.id === id) ?? BOARD_TEMPLATES[0];
    const workstream = workstreams.find((w) => w.id === chosen);
    const boardId = addBoard(picked.id, {
      title: name.trim() || picked.name,
      workstreamId: workstream?.id ?? null,
      icon: picked.icon,
      color: workstream?.color ?? 'periwinkle',
    });
    close();
    store.navigate({ page: 'board', boardId });
  };

  // The grid is one radio group: the arrows move the choice, Enter creates with it.
  const onTileKey = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const last = BOARD_TEMPLATES.length - 1;
    const moves: Record<string, number> = {
      ArrowRight: index + 1,
      ArrowLeft: index - 1,
      ArrowDown: index + COLUMNS,
      ArrowUp: index - COLUMNS,
      Home: 0,
      End: last,
    };
    if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
      event.preventDefault();
      create(BOARD_TEMPLATES[index].id);
      return;
    }
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = Math.max(0, Math.min(last, moves[event.key]));
    setTemplateId(BOARD_TEMPLATES[next].id);
    tiles.current[next]?.focus();
  };

  return (
    <Modal
      title="Nuova board"
      icon={<KanbanSquare size={16} />}
      width={680}
      onClose={close}
      className="new-board-dialog"
      footer={
        <>
          <button type="button" className="btn" onClick={close}>
            Annulla
          </button>
          <button type="button" className="btn btn-primary" onClick={() => create()}>
            Crea board
          </button>
        </>
      }
    >
      <div className="new-board-fields">
        <div className="new-board-field new-board-name">
          <label className="new-board-label" htmlFor={nameId}>
            Nome
          </label>
          <input
            id={nameId}
            className="field"
            type="text"
            value={name}
            placeholder={template.name}
            autoFocus
            data-autofocus=""
            autoComplete="off"
            spellCheck={false}
            onChange={(event) => setName(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
                event.preventDefault();
                create();
              }
            }}
          />
        </div>
        <div className="new-board-field">
          <span className="new-board-label">Workstream</span>
          <DropDown label="Workstream" value={chosen} options={workstreamOptions(workstreams)} onChange={setChosen} width={240} />
        </div>
      </div>
      <div className="new-board-label">Template</div>
      <div className="template-grid" role="radiogroup" aria-label="Template">
        {BOARD_TEMPLATES.map((entry, index) => {
          const active = entry.id === templateId;
          return (
            <button
              key={entry.id}
              ref={(element) => {
                tiles.current[index] = element;
              }}
              type="button"
              role="radio"
              aria-checked={active}
              aria-label={entry.name}
              aria-describedby={`${descriptionId}-${entry.id}`}
              tabIndex={active ? 0 : -1}
              className={active ? 'template-tile active' : 'template-tile'}
              onClick={() => setTemplateId(entry.id)}
              onDoubleClick={() => create(entry.id)}
              onKeyDown={(event) => onTileKey(event, index)}
            >
              <span className="template-icon" aria-hidden="true">
                {entry.icon}
              </span>
              <span className="template-text">
                <span className="template-name">
                  {entry.name}
                  {entry.origin === 'focalboard' && <Chip tone="lilac" small label="da Focalboard" />}
                </span>
                <span className="template-description" id={`${descriptionId}-${entry.id}`}>
                  {entry.description}
                </span>
              </span>
            </button>
          );
        })}
      </div>
    </Modal>
  );
}
