// The application frame: sidebar and main area, the overlays, the toasts. While shown it keeps
// the theme and density marks in step with the settings and answers the global keys.
import { useEffect } from 'react';
import { store } from '../../core/store/store';
import { useData } from '../useStore';
import { applyDisplayMarks } from './platform';
import { handleGlobalKey } from './globalKeys';
import { Overlays } from './Overlays';
import { Router } from './Router';
import { Sidebar } from './Sidebar';
import { ToastArea } from './ToastArea';
import './Frame.css';

export function Frame() {
  const theme = useData((d) => d.settings.theme);
  const density = useData((d) => d.settings.density);

  useEffect(() => applyDisplayMarks(theme, density), [theme, density]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (handleGlobalKey(event, store)) {
        event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);

  return (
    <div className="frame">
      <Sidebar />
      <Router />
      <Overlays />
      <ToastArea />
    </div>
  );
}
