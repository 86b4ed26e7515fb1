// A todo in a few keystrokes: type, Enter, done.
import { useState } from 'react';
import { ListTodo } from 'lucide-react';
import { addTodo } from '../../core/operations/todos';
import { store } from '../../core/store/store';
import { Modal } from '../kit/Modal';

const close = () => store.set({ quickTodoOpen: false });

export function QuickTodoDialog() {
  const [title, setTitle] = useState('');
  const save = () => {
    const text = title.trim();
    if (!text) return;
    addTodo({ title: text });
    close();
  };
  return (
    <Modal
      title="Nuovo todo"
      icon={<ListTodo size={16} />}
      width={480}
      onClose={close}
      footer={
        <>
          <button type="button" className="btn" onClick={close}>
            Annulla
          </button>
          <button type="button" className="btn btn-primary" disabled={!title.trim()} onClick={save}>
            Aggiungi
          </button>
        </>
      }
    >
      <input
        className="field"
        autoFocus
        data-autofocus=""
        aria-label="Titolo del todo"
        placeholder="Cosa devi fare?"
        value={title}
        onChange={(event) => setTitle(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            save();
          }
        }}
      />
    </Modal>
  );
}
