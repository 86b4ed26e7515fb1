import { NotebookPen } from 'lucide-react';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function NotesPage(_props: { noteId?: string }) {
  return (
    <PagePlaceholder
      title="Note e call"
      icon={<NotebookPen size={28} />}
      heading="Note e call"
      text="Qui scriverai note, appunti di call e meeting, con le azioni da portare avanti."
    />
  );
}
