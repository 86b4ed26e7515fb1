// Tab "Generale": icon, title, description, workstream, colour and the scrum switch.
import { useId } from 'react';
import type { Board } from '../../../core/model/types';
import { editBoard } from '../../../core/operations/boards';
import { IconButton } from '../../kit/IconButton';
import { ToneSwatches } from '../../kit/ToneSwatches';
import { useData } from '../../useStore';
import { DropDown } from './DropDown';
import { NO_WORKSTREAM, workstreamOptions } from './workstreamOptions';
import './GeneralSettings.css';

export function GeneralSettings({ board }: { board: Board }) {
  const workstreams = useData((d) => d.workstreams);
  const id = board.id;
  const ids = useId();
  // A workstream that no longer exists reads as none, as in the sidebar.
  const workstreamValue = workstreams.some((w) => w.id === board.workstreamId) ? (board.workstreamId ?? NO_WORKSTREAM) : NO_WORKSTREAM;
  return (
    <div className="general-settings">
      <div className="general-title-row">
        <IconButton value={board.icon} size={36} onChange={(icon) => editBoard(id, 'Icona', (b) => void (b.icon = icon))} />
        <input
          className="field general-title"
          type="text"
          value={board.title}
          placeholder="Senza titolo"
          aria-label="Titolo"
          spellCheck={false}
          onChange={(event) => {
            const title = event.target.value;
            editBoard(id, 'Titolo', (b) => void (b.title = title), `bt:${id}`);
          }}
        />
      </div>

      <label className="general-label" htmlFor={`${ids}-description`}>
        Descrizione
      </label>
      <textarea
        id={`${ids}-description`}
        className="field general-description"
        rows={3}
        value={board.description}
        placeholder="A cosa serve questa board?"
        onChange={(event) => {
          const description = event.target.value;
          editBoard(id, 'Descrizione', (b) => void (b.description = description), `bd:${id}`);
        }}
      />

      <span className="general-label">Workstream</span>
      <DropDown
        label="Workstream"
        value={workstreamValue}
        options={workstreamOptions(workstreams)}
        width={240}
        onChange={(value) => editBoard(id, 'Workstream', (b) => void (b.workstreamId = value === NO_WORKSTREAM ? null : value))}
      />

      <span className="general-label">Colore</span>
      <ToneSwatches value={board.color} onChange={(tone) => editBoard(id, 'Colore', (b) => void (b.color = tone))} />

      <label className="general-scrum">
        <input
          type="checkbox"
          checked={board.scrumEnabled}
          aria-describedby={`${ids}-scrum`}
          onChange={(event) => {
            const on = event.target.checked;
            editBoard(id, 'Scrum', (b) => void (b.scrumEnabled = on));
          }}
        />
        <span className="general-scrum-text">
          <span className="general-scrum-name">Scrum attivo</span>
          <span className="general-scrum-hint muted" id={`${ids}-scrum`}>
            Aggiunge Backlog e Sprint: pianificazione, story point, burndown e velocity.
          </span>
        </span>
      </label>
    </div>
  );
}
