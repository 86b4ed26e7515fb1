// Cycles the theme light → dark → system → light, without an undo step.
import { Moon, Sun } from 'lucide-react';
import type { Theme } from '../../core/model/types';
import { store } from '../../core/store/store';
import { useData } from '../useStore';

const NEXT: Record<Theme, Theme> = { light: 'dark', dark: 'system', system: 'light' };
const NAME: Record<Theme, string> = { system: 'automatico', dark: 'scuro', light: 'chiaro' };

export function ThemeButton() {
  const theme = useData((d) => d.settings.theme);
  const current: Theme = theme in NEXT ? theme : 'system';
  const label = `Tema: ${NAME[current]}`;
  return (
    <button
      type="button"
      className="icon-btn"
      aria-label={label}
      title={label}
      onClick={() => store.update('Tema', (d) => void (d.settings.theme = NEXT[current]), { history: false })}
    >
      {current === 'dark' ? <Moon size={15} /> : current === 'light' ? <Sun size={15} /> : <span className="theme-auto">A</span>}
    </button>
  );
}
