import { ListTodo } from 'lucide-react';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function TodoPage(_props: { listId?: string }) {
  return (
    <PagePlaceholder
      title="Todo"
      icon={<ListTodo size={28} />}
      heading="Todo"
      text="Qui troverai le tue liste, la lista di oggi e le cose da fare in arrivo."
    />
  );
}
