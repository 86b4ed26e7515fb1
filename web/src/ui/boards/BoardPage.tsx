import { KanbanSquare } from 'lucide-react';
import { useData } from '../useStore';
import { MissingRecord } from '../pages/MissingRecord';
import { RecordTitle } from '../pages/RecordTitle';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function BoardPage({ boardId }: { boardId: string; tab?: string }) {
  const board = useData((d) => d.boards.find((b) => b.id === boardId));
  if (!board) return <MissingRecord title="Board non trovata" text="Questa board non esiste più." />;
  return (
    <PagePlaceholder
      title={<RecordTitle icon={board.icon || '📋'} name={board.title || 'Senza titolo'} />}
      icon={<KanbanSquare size={28} />}
      heading={board.title || 'Senza titolo'}
      text="Qui vedrai le card della board in kanban, galleria, tabella e calendario."
    />
  );
}
