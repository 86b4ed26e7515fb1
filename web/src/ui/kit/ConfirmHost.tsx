// Shows the pending confirmation, if any. Rendered once by the app frame.
import { useSyncExternalStore, type KeyboardEvent } from 'react';
import { answerConfirm, currentConfirm, subscribeConfirm } from './confirm';
import { Modal } from './Modal';
import './ConfirmHost.css';

export function ConfirmHost() {
  const request = useSyncExternalStore(subscribeConfirm, currentConfirm, currentConfirm);
  if (!request) return null;
  const { id, title, message, confirmLabel, danger } = request;
  const cancel = () => answerConfirm(id, false);
  const accept = () => answerConfirm(id, true);
  // Enter confirms from the key itself rather than only through the click that browsers
  // synthesise for a focused button, which not every web view produces.
  const onConfirmKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    event.preventDefault();
    accept();
  };
  return (
    <Modal
      // A new question is a new dialog: its confirm button takes the focus again.
      key={id}
      title={title}
      width={420}
      onClose={cancel}
      className="confirm-dialog"
      footer={
        <>
          <button type="button" className="btn" onClick={cancel}>
            Annulla
          </button>
          <button
            type="button"
            className={danger ? 'btn btn-danger' : 'btn btn-primary'}
            autoFocus
            onClick={accept}
            onKeyDown={onConfirmKey}
          >
            {confirmLabel || 'Conferma'}
          </button>
        </>
      }
    >
      {message ? <p className="muted confirm-message">{message}</p> : null}
    </Modal>
  );
}
