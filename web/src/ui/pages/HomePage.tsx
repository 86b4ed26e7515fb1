import { Sun } from 'lucide-react';
import { greeting } from '../../core/helpers/dates';
import { useData } from '../useStore';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function HomePage() {
  const userName = useData((d) => d.settings.userName);
  const hello = userName ? `${greeting()}, ${userName}` : greeting();
  return (
    <PagePlaceholder
      title="Oggi"
      icon={<Sun size={28} />}
      heading={hello}
      text="Qui troverai ciò che chiede attenzione: scadenze, todo di oggi, sprint attivi e note recenti."
    />
  );
}
