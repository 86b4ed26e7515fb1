// The sidebar: history buttons, search, the main places, favourites, workstreams with their
// boards, boards without a workstream, roadmaps, and the settings, theme and save status.
import { useMemo } from 'react';
import { ListTodo, NotebookPen, Search, Settings, Star, Sun } from 'lucide-react';
import { boardsWithoutWorkstream, openCardCounts, todayTodoCount } from '../../core/model/counts';
import { addRoadmap } from '../../core/operations/roadmaps';
import { toggleFavorite } from '../../core/operations/favorites';
import { addWorkstream } from '../../core/operations/workstreams';
import { store } from '../../core/store/store';
import type { Route } from '../../core/store/route';
import { useData, useStore } from '../useStore';
import { BoardItem } from './BoardItem';
import { NavItem } from './NavItem';
import { commandKeyLabel } from './platform';
import { SaveStatus } from './SaveStatus';
import { SidebarSection } from './SidebarSection';
import { SidebarTop } from './SidebarTop';
import { ThemeButton } from './ThemeButton';
import { WorkstreamRow } from './WorkstreamRow';
import './Sidebar.css';

function newWorkstream(): void {
  const workstreamId = addWorkstream();
  store.navigate({ page: 'workstream', workstreamId });
}

function newRoadmap(): void {
  const roadmapId = addRoadmap();
  store.navigate({ page: 'roadmap', roadmapId });
}

function go(route: Route) {
  return () => store.navigate(route);
}

function UnfavoriteButton({ kind, id }: { kind: 'board' | 'roadmap'; id: string }) {
  return (
    <button
      type="button"
      className="icon-btn sidebar-star"
      aria-label="Rimuovi dai preferiti"
      title="Rimuovi dai preferiti"
      onClick={(event) => {
        event.stopPropagation();
        toggleFavorite(kind, id);
      }}
    >
      <Star size={13} fill="currentColor" />
    </button>
  );
}

export function Sidebar() {
  const workstreams = useData((d) => d.workstreams);
  const boards = useData((d) => d.boards);
  const cards = useData((d) => d.cards);
  const roadmaps = useData((d) => d.roadmaps);
  const todos = useData((d) => d.todos);
  const page = useStore((s) => s.route.page);
  const activeRoadmap = useStore((s) => (s.route.page === 'roadmap' ? s.route.roadmapId : null));
  const activeBoard = useStore((s) => (s.route.page === 'board' ? s.route.boardId : null));

  const counts = useMemo(() => openCardCounts(boards, cards), [boards, cards]);
  const todayCount = useMemo(() => todayTodoCount(todos), [todos]);
  const ordered = useMemo(() => [...workstreams].sort((a, b) => a.order - b.order), [workstreams]);
  const orphans = useMemo(() => boardsWithoutWorkstream(workstreams, boards), [workstreams, boards]);
  const favoriteBoards = boards.filter((b) => b.favorite && b.archived !== true);
  const favoriteRoadmaps = roadmaps.filter((r) => r.favorite === true);
  const mod = commandKeyLabel();

  return (
    <nav className="sidebar" aria-label="Barra laterale">
      <SidebarTop />
      <div className="sidebar-scroll">
        <button type="button" className="sidebar-search" onClick={() => store.set({ paletteOpen: true })}>
          <Search size={14} aria-hidden="true" />
          <span className="sidebar-search-label"> Cerca o esegui…</span>
          <kbd className="sidebar-search-key">{mod}K</kbd>
        </button>

        <div className="sidebar-nav">
          <NavItem icon={<Sun size={15} />} label="Oggi" active={page === 'home'} onOpen={go({ page: 'home' })} />
          <NavItem icon={<ListTodo size={15} />} label="Todo" active={page === 'todo'} count={todayCount} onOpen={go({ page: 'todo' })} />
          <NavItem icon={<NotebookPen size={15} />} label="Note e call" active={page === 'notes'} onOpen={go({ page: 'notes' })} />
        </div>

        {favoriteBoards.length + favoriteRoadmaps.length > 0 && (
          <SidebarSection label="Preferiti" icon={<Star size={12} className="sidebar-section-star" />}>
            {favoriteBoards.map((board) => (
              <NavItem
                key={board.id}
                icon={board.icon || '📋'}
                label={board.title || 'Senza titolo'}
                active={activeBoard === board.id}
                onOpen={go({ page: 'board', boardId: board.id })}
                actions={<UnfavoriteButton kind="board" id={board.id} />}
              />
            ))}
            {favoriteRoadmaps.map((roadmap) => (
              <NavItem
                key={roadmap.id}
                icon={roadmap.icon || '🗺️'}
                label={roadmap.title || 'Senza titolo'}
                active={activeRoadmap === roadmap.id}
                onOpen={go({ page: 'roadmap', roadmapId: roadmap.id })}
                actions={<UnfavoriteButton kind="roadmap" id={roadmap.id} />}
              />
            ))}
          </SidebarSection>
        )}

        <SidebarSection label="Workstream" add={{ label: 'Nuovo workstream', onAdd: newWorkstream }}>
          {ordered.map((workstream) => (
            <WorkstreamRow
              key={workstream.id}
              workstream={workstream}
              boards={boards.filter((b) => b.workstreamId === workstream.id && b.archived !== true)}
              counts={counts}
            />
          ))}
          {ordered.length === 0 && (
            <button type="button" className="sidebar-faint-button" onClick={newWorkstream}>
              Crea il primo workstream
            </button>
          )}
        </SidebarSection>

        {orphans.length > 0 && (
          <SidebarSection label="Senza workstream" add={{ label: 'Nuova board', onAdd: () => store.set({ newBoardFor: { workstreamId: null } }) }}>
            {orphans.map((board) => (
              <BoardItem key={board.id} board={board} count={counts.get(board.id) ?? 0} />
            ))}
          </SidebarSection>
        )}

        <SidebarSection label="Roadmap" add={{ label: 'Nuova roadmap', onAdd: newRoadmap }}>
          {roadmaps.map((roadmap) => (
            <NavItem
              key={roadmap.id}
              icon={roadmap.icon || '🗺️'}
              label={roadmap.title || 'Senza titolo'}
              active={activeRoadmap === roadmap.id}
              onOpen={go({ page: 'roadmap', roadmapId: roadmap.id })}
            />
          ))}
          {roadmaps.length === 0 && (
            <button type="button" className="sidebar-faint-button" onClick={newRoadmap}>
              Crea una roadmap
            </button>
          )}
        </SidebarSection>
      </div>

      <div className="sidebar-bottom">
        <button
          type="button"
          className="icon-btn"
          aria-label={`Impostazioni (${mod},)`}
          title={`Impostazioni (${mod},)`}
          onClick={go({ page: 'settings' })}
        >
          <Settings size={15} />
        </button>
        <ThemeButton />
        <SaveStatus />
      </div>
    </nav>
  );
}
