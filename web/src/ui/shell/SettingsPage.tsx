import { Settings } from 'lucide-react';
import { PagePlaceholder } from './PagePlaceholder';

export function SettingsPage() {
  return (
    <PagePlaceholder
      title="Impostazioni"
      icon={<Settings size={28} />}
      heading="Impostazioni"
      text="Qui sceglierai profilo, tema e densità, e gestirai la cartella dei dati e i backup."
    />
  );
}
