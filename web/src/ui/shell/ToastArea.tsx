// The store's toasts at the bottom centre of the window, oldest first, above everything.
import { store } from '../../core/store/store';
import { useStore } from '../useStore';
import './ToastArea.css';

export function ToastArea() {
  const toasts = useStore((s) => s.toasts);
  return (
    <div className="toast-area" role="status" aria-live="polite">
      {toasts.map((toast) => (
        <div key={toast.id} className="toast">
          <span className="toast-text">{toast.text}</span>
          {toast.action && (
            <button
              type="button"
              className="toast-action"
              onClick={() => {
                toast.action?.();
                store.dismissToast(toast.id);
              }}
            >
              {toast.actionLabel}
            </button>
          )}
        </div>
      ))}
    </div>
  );
}
