// The command palette's first form: find a place by name and go there. Commands join it later.
import { useMemo, useState, type KeyboardEvent } from 'react';
import { fuzzyScore } from '../../core/helpers/text';
import type { Route } from '../../core/store/route';
import { store } from '../../core/store/store';
import { Modal } from '../kit/Modal';
import { useData } from '../useStore';
import './PaletteOverlay.css';

interface Place {
  key: string;
  icon: string;
  label: string;
  hint: string;
  route: Route;
}

const PAGES: Place[] = [
  { key: 'home', icon: '☀️', label: 'Oggi', hint: 'Pagina', route: { page: 'home' } },
  { key: 'todo', icon: '✅', label: 'Todo', hint: 'Pagina', route: { page: 'todo' } },
  { key: 'notes', icon: '📝', label: 'Note e call', hint: 'Pagina', route: { page: 'notes' } },
  { key: 'settings', icon: '⚙️', label: 'Impostazioni', hint: 'Pagina', route: { page: 'settings' } },
];

const close = () => store.set({ paletteOpen: false });

export function PaletteOverlay() {
  const workstreams = useData((d) => d.workstreams);
  const boards = useData((d) => d.boards);
  const roadmaps = useData((d) => d.roadmaps);
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);

  const places = useMemo<Place[]>(
    () => [
      ...PAGES,
      ...workstreams.map((w) => ({ key: w.id, icon: w.icon || '🌊', label: w.name || 'Senza nome', hint: 'Workstream', route: { page: 'workstream', workstreamId: w.id } as Route })),
      ...boards.filter((b) => b.archived !== true).map((b) => ({ key: b.id, icon: b.icon || '📋', label: b.title || 'Senza titolo', hint: 'Board', route: { page: 'board', boardId: b.id } as Route })),
      ...roadmaps.map((r) => ({ key: r.id, icon: r.icon || '🗺️', label: r.title || 'Senza titolo', hint: 'Roadmap', route: { page: 'roadmap', roadmapId: r.id } as Route })),
    ],
    [workstreams, boards, roadmaps],
  );
  const shown = useMemo(() => {
    if (!query.trim()) return places;
    return places
      .map((place, index) => ({ place, index, score: fuzzyScore(query, place.label) }))
      .filter((entry) => entry.score > 0)
      .sort((a, b) => b.score - a.score || a.index - b.index)
      .map((entry) => entry.place);
  }, [places, query]);

  const open = (place: Place | undefined) => {
    if (!place) return;
    close();
    store.navigate(place.route);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown') setHighlight((h) => Math.min(h + 1, shown.length - 1));
    else if (event.key === 'ArrowUp') setHighlight((h) => Math.max(h - 1, 0));
    else if (event.key === 'Enter') open(shown[highlight]);
    else return;
    event.preventDefault();
  };

  return (
    <Modal onClose={close} width={560} className="palette">
      <input
        className="field palette-input"
        autoFocus
        data-autofocus=""
        aria-label="Cerca o esegui"
        placeholder="Cerca o esegui…"
        value={query}
        onChange={(event) => {
          setQuery(event.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      <ul className="palette-list" role="listbox" aria-label="Risultati">
        {shown.map((place, index) => (
          <li
            key={place.key}
            role="option"
            aria-selected={index === highlight}
            className={index === highlight ? 'palette-row is-highlighted' : 'palette-row'}
            onMouseMove={() => setHighlight(index)}
            onClick={() => open(place)}
          >
            <span className="palette-icon" aria-hidden="true">
              {place.icon}
            </span>
            <span className="palette-label">{place.label}</span>
            <span className="palette-hint">{place.hint}</span>
          </li>
        ))}
        {shown.length === 0 && <li className="palette-empty">Nessun risultato</li>}
      </ul>
    </Modal>
  );
}
