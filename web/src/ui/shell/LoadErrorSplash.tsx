// Shown instead of the application when the stored document cannot be read. Nothing has been
// written, so the user can still restore a backup by hand.
import './LoadErrorSplash.css';

const LOAD_ERROR_TEXT =
  "Il file dei dati esiste ma non è leggibile. Non è stato modificato nulla: puoi ripristinare un backup dalla cartella “backups” accanto al file.";

export function LoadErrorSplash({ error }: { error: string }) {
  return (
    <div className="splash splash-load-error" data-drag-region="">
      <div className="splash-load-error-body">
        <h1>Impossibile leggere i dati</h1>
        <p>{LOAD_ERROR_TEXT}</p>
        <pre>{error}</pre>
      </div>
    </div>
  );
}
