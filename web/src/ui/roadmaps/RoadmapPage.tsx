import { Map as MapIcon } from 'lucide-react';
import { useData } from '../useStore';
import { MissingRecord } from '../pages/MissingRecord';
import { RecordTitle } from '../pages/RecordTitle';
import { PagePlaceholder } from '../shell/PagePlaceholder';

export function RoadmapPage({ roadmapId }: { roadmapId: string }) {
  const roadmap = useData((d) => d.roadmaps.find((r) => r.id === roadmapId));
  if (!roadmap) return <MissingRecord title="Roadmap non trovata" text="Questa roadmap non esiste più." />;
  return (
    <PagePlaceholder
      title={<RecordTitle icon={roadmap.icon || '🗺️'} name={roadmap.title || 'Senza titolo'} />}
      icon={<MapIcon size={28} />}
      heading={roadmap.title || 'Senza titolo'}
      text="Qui vedrai iniziative e milestone sulla timeline e sugli orizzonti ora, prossimo, più avanti."
    />
  );
}
