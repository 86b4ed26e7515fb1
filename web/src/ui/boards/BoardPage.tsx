// A board: header, view tabs, the view's toolbar and its body. The page keeps only the tab and the
// search text; everything else is read from the document through the query engine.
import { CalendarDays, LayoutGrid, Table } from 'lucide-react';
import { useState } from 'react';
import { addCard } from '../../core/operations/cards';
import { EmptyState } from '../kit/EmptyState';
import { toneClass } from '../kit/tone';
import { MissingRecord } from '../pages/MissingRecord';
import { useData } from '../useStore';
import { BoardHeader } from './BoardHeader';
import { rememberTab, startingTab, viewOfTab } from './boardTabs';
import { csvCardsToExport, exportBoardCsv } from './exportBoardCsv';
import { GalleryView } from './GalleryView';
import { KanbanView } from './kanban/KanbanView';
import { useBoardQuery } from './useBoardQuery';
import { ViewTabs } from './ViewTabs';
import { ViewToolbar } from './ViewToolbar';
import './BoardPage.css';

export function BoardPage({ boardId, tab }: { boardId: string; tab?: string }) {
  const board = useData((d) => d.boards.find((b) => b.id === boardId));
  const [currentTab, setCurrentTab] = useState(() => startingTab(boardId, tab));
  // The route can name another tab while this page stays (a link to the same board).
  const [routeTab, setRouteTab] = useState(tab);
  if (tab !== routeTab) {
    setRouteTab(tab);
    if (tab !== undefined) setCurrentTab(tab);
  }
  // Kept by the page rather than the view, so that it survives switching views.
  const [search, setSearch] = useState('');

  const view = board ? viewOfTab(board, currentTab) : null;
  const { fields, boardCards, cards, groups } = useBoardQuery(board, view, search);

  if (!board) return <MissingRecord title="Board non trovata" text="Questa board non esiste più." />;

  const selectTab = (next: string) => {
    setCurrentTab(next);
    rememberTab(board.id, next);
  };
  const newCard = () => addCard(board.id, {}, { position: 'bottom', open: true });
  const exportCsv = () => void exportBoardCsv(board, csvCardsToExport(view ? cards : null, boardCards), fields);

  let body;
  if (!view) {
    body = (
      <EmptyState
        icon={<LayoutGrid size={24} />}
        title="Nessuna vista"
        text="Aggiungi una vista con il pulsante “+” accanto alle schede."
      />
    );
  } else if (view.type === 'kanban') {
    body = <KanbanView key={view.id} board={board} view={view} fields={fields} groups={groups} search={search} />;
  } else if (view.type === 'gallery') {
    body = <GalleryView board={board} view={view} fields={fields} cards={cards} />;
  } else if (view.type === 'table') {
    body = <EmptyState icon={<Table size={24} />} title="Vista tabella" text="La tabella delle card arriva presto." />;
  } else {
    body = (
      <EmptyState icon={<CalendarDays size={24} />} title="Vista calendario" text="Il calendario delle card arriva presto." />
    );
  }

  return (
    <div className="board-page">
      <BoardHeader board={board} onExportCsv={exportCsv} />
      <ViewTabs board={board} currentViewId={view?.id ?? null} onSelect={selectTab} />
      <div className={`board-body ${toneClass(board.color)}`}>
        {view && (
          <ViewToolbar
            board={board}
            view={view}
            fields={fields}
            search={search}
            onSearch={setSearch}
            count={cards.length}
            onNewCard={newCard}
          />
        )}
        <div className={`board-view board-view-${view?.type ?? 'none'}`}>{body}</div>
      </div>
    </div>
  );
}
