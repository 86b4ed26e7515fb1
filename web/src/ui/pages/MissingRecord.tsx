// What a page shows when the record of its route no longer exists.
import { SearchX } from 'lucide-react';
import { store } from '../../core/store/store';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function MissingRecord({ title, text }: { title: string; text: string }) {
  return (
    <PagePlaceholder
      title={title}
      icon={<SearchX size={28} />}
      heading={title}
      text={text}
      action={
        <button type="button" className="btn" onClick={() => store.navigate({ page: 'home' })}>
          Torna a Oggi
        </button>
      }
    />
  );
}
