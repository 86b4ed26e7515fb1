// Asks before deleting a column that holds cards, and where its cards should go.
import { useState, type KeyboardEvent } from 'react';
import type { Board, Status } from '../../../core/model/types';
import { deleteColumn } from '../../../core/operations/boards';
import { Modal } from '../../kit/Modal';
import { DropDown } from './DropDown';
import './DeleteColumnDialog.css';

export interface DeleteColumnDialogProps {
  board: Board;
  status: Status;
  /** Every card of the board in the column, archived ones too: they all move. */
  count: number;
  onClose: () => void;
}

export function DeleteColumnDialog({ board, status, count, onClose }: DeleteColumnDialogProps) {
  const others = board.statuses.filter((s) => s.id !== status.id);
  // The first other column unless another is chosen; a chosen one that disappears falls back too.
  const [chosen, setChosen] = useState(others[0]?.id ?? '');
  const target = others.find((s) => s.id === chosen) ?? others[0];
  const name = status.name || 'Senza nome';
  const targetName = target ? target.name || 'Senza nome' : '';
  const message =
    count === 1
      ? `La card della colonna verrà spostata in “${targetName}”.`
      : `Le ${count} card della colonna verranno spostate in “${targetName}”.`;

  const accept = () => {
    if (target) deleteColumn(board.id, status.id, target.id);
    onClose();
  };
  // As in the confirmation dialog: Enter on the button acts from the key itself.
  const onAcceptKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    event.preventDefault();
    accept();
  };

  return (
    <Modal
      title={`Eliminare “${name}”?`}
      width={440}
      onClose={onClose}
      className="delete-column-dialog"
      footer={
        <>
          <button type="button" className="btn" onClick={onClose}>
            Annulla
          </button>
          <button type="button" className="btn btn-danger" autoFocus data-autofocus="" disabled={!target} onClick={accept} onKeyDown={onAcceptKey}>
            Elimina colonna
          </button>
        </>
      }
    >
      <p className="muted delete-column-message">{message}</p>
      <div className="delete-column-target">
        <span className="delete-column-label">Sposta le card in</span>
        <DropDown
          label="Sposta le card in"
          value={target?.id ?? ''}
          options={others.map((s) => ({ value: s.id, label: s.name || 'Senza nome' }))}
          onChange={setChosen}
          width={220}
        />
      </div>
    </Modal>
  );
}
