// Where the autosave stands, with the last error as tooltip.
import { useStore } from '../useStore';

const LOOK = {
  error: { tone: 'rose', text: 'Errore salvataggio' },
  saving: { tone: 'cream', text: 'Salvataggio…' },
  saved: { tone: 'mint', text: 'Salvato' },
} as const;

export function SaveStatus() {
  const status = useStore((s) => s.saveStatus);
  const error = useStore((s) => s.saveError);
  const look = LOOK[status];
  return (
    <div className="save-status" role="status" title={error ?? 'Tutto salvato in locale'}>
      <span className={`save-status-dot tone-${look.tone}`} aria-hidden="true" />
      <span className="save-status-text">{look.text}</span>
    </div>
  );
}
