// One page per route. Board, roadmap and workstream pages start afresh when their id changes
// (the key); notes and todo pages keep their state while their parameter changes.
import type { Route } from '../../core/store/route';
import { BoardPage } from '../boards/BoardPage';
import { NotesPage } from '../notes/NotesPage';
import { HomePage } from '../pages/HomePage';
import { WorkstreamPage } from '../pages/WorkstreamPage';
import { RoadmapPage } from '../roadmaps/RoadmapPage';
import { TodoPage } from '../todos/TodoPage';
import { useStore } from '../useStore';
import { SettingsPage } from './SettingsPage';

function page(route: Route) {
  switch (route.page) {
    case 'home':
      return <HomePage />;
    case 'board':
      return <BoardPage key={route.boardId} boardId={route.boardId} tab={route.tab} />;
    case 'roadmap':
      return <RoadmapPage key={route.roadmapId} roadmapId={route.roadmapId} />;
    case 'notes':
      return <NotesPage noteId={route.noteId} />;
    case 'todo':
      return <TodoPage listId={route.listId} />;
    case 'workstream':
      return <WorkstreamPage key={route.workstreamId} workstreamId={route.workstreamId} />;
    case 'settings':
      return <SettingsPage />;
  }
}

export function Router() {
  const route = useStore((state) => state.route);
  return <main className="frame-main">{page(route)}</main>;
}
