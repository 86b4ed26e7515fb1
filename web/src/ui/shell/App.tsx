// The page's root: a blank splash while loading, the load-error splash when the document cannot
// be read, otherwise the application frame.
import { store as pageStore, type AppStore } from '../../core/store/store';
import { useStore } from '../useStore';
import { Frame } from './Frame';
import { LoadErrorSplash } from './LoadErrorSplash';

export function App({ store = pageStore }: { store?: AppStore }) {
  const ready = useStore((state) => state.ready, store);
  const loadError = useStore((state) => state.loadError, store);
  if (!ready) return <div className="splash" data-drag-region="" />;
  if (loadError !== null) return <LoadErrorSplash error={loadError} />;
  return <Frame />;
}
