// The form that adds cards to a column one title after another; it stays open until closed.
import { useState, type KeyboardEvent } from 'react';
import { InlineField } from '../../kit/InlineField';
import './InlineCardForm.css';

export interface InlineCardFormProps {
  /** Called with the trimmed title, never a blank one. */
  onCreate: (title: string) => void;
  onClose: () => void;
}

export function InlineCardForm({ onCreate, onClose }: InlineCardFormProps) {
  const [title, setTitle] = useState('');

  const submit = () => {
    const text = title.trim();
    if (text !== '') onCreate(text);
    setTitle('');
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onClose();
    }
  };

  return (
    <div className="inline-card-form" onKeyDown={onKeyDown}>
      <InlineField
        className="inline-card-form-field"
        ariaLabel="Titolo della nuova card"
        placeholder="Titolo della card… (Invio per creare)"
        value={title}
        onChange={setTitle}
        onEnter={submit}
        autoFocus
      />
      <div className="inline-card-form-actions">
        {/* Pressed with the mouse, the buttons leave the focus in the field for the next title. */}
        <button type="button" className="btn btn-primary" onMouseDown={(event) => event.preventDefault()} onClick={submit}>
          Aggiungi
        </button>
        <button type="button" className="btn btn-ghost" onMouseDown={(event) => event.preventDefault()} onClick={onClose}>
          Annulla
        </button>
        <span className="inline-card-form-hint faint">Esc per chiudere</span>
      </div>
    </div>
  );
}
