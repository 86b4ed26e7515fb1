// The WIP limit of a column. The typed text stays as typed while it is not a valid limit, with the
// reason beside it; only a valid entry (or an empty one, for no limit) is written.
import { useId, useState, type KeyboardEvent } from 'react';
import { parseWipLimit, wipText } from './wipLimit';
import './WipLimitField.css';

export interface WipLimitFieldProps {
  value: number | null;
  onChange: (limit: number | null) => void;
}

export function WipLimitField({ value, onChange }: WipLimitFieldProps) {
  const [draft, setDraft] = useState(() => wipText(value));
  const [seen, setSeen] = useState(value);
  const errorId = useId();
  // A change from elsewhere (undo, another window of the same space) replaces the text, unless
  // the text already says the same.
  if (value !== seen) {
    setSeen(value);
    const entry = parseWipLimit(draft);
    if (!entry.ok || entry.value !== value) setDraft(wipText(value));
  }
  const entry = parseWipLimit(draft);

  const type = (text: string) => {
    setDraft(text);
    const next = parseWipLimit(text);
    if (next.ok && next.value !== value) onChange(next.value);
  };

  // The arrows step as in a number field; below 1 the limit goes away.
  const step = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
    event.preventDefault();
    const current = entry.ok ? (entry.value ?? 0) : (value ?? 0);
    const next = current + (event.key === 'ArrowUp' ? 1 : -1);
    type(next > 0 ? String(next) : '');
  };

  return (
    <>
      <input
        className="field wip-field"
        type="text"
        inputMode="numeric"
        value={draft}
        placeholder="WIP"
        title="Limite WIP (opzionale)"
        aria-label="Limite WIP"
        aria-invalid={!entry.ok}
        aria-describedby={entry.ok ? undefined : errorId}
        autoComplete="off"
        onChange={(event) => type(event.target.value)}
        onKeyDown={step}
      />
      {!entry.ok && (
        <p className="wip-error" id={errorId} role="alert">
          Limite WIP non valido: scrivi un numero intero maggiore di zero, o lascia vuoto per nessun limite.
        </p>
      )}
    </>
  );
}
