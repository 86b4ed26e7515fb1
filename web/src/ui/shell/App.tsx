// The page's root. The frame (sidebar, pages, overlays) grows here; for now it shows the
// workspace's name once the document is loaded.
import { store as pageStore, type AppStore } from '../../core/store/store';
import { useStore } from '../useStore';
import { LoadErrorSplash } from './LoadErrorSplash';

export function App({ store = pageStore }: { store?: AppStore }) {
  const ready = useStore((state) => state.ready, store);
  const loadError = useStore((state) => state.loadError, store);
  if (!ready) return <div className="splash" data-drag-region="" />;
  if (loadError !== null) return <LoadErrorSplash error={loadError} />;
  return (
    <main style={{ display: 'grid', placeItems: 'center', height: '100vh', fontFamily: 'system-ui, sans-serif' }}>
      <h1 style={{ fontWeight: 600, letterSpacing: '-0.02em' }}>Vorlin</h1>
    </main>
  );
}
