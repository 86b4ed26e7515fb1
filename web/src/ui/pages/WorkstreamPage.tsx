import { Waves } from 'lucide-react';
import { useData } from '../useStore';
import { PagePlaceholder } from '../shell/PagePlaceholder';
import { MissingRecord } from './MissingRecord';
import { RecordTitle } from './RecordTitle';

export function WorkstreamPage({ workstreamId }: { workstreamId: string }) {
  const workstream = useData((d) => d.workstreams.find((w) => w.id === workstreamId));
  if (!workstream) return <MissingRecord title="Workstream non trovato" text="Questo workstream non esiste più." />;
  return (
    <PagePlaceholder
      title={<RecordTitle icon={workstream.icon} name={workstream.name || 'Senza nome'} />}
      icon={<Waves size={28} />}
      heading={workstream.name || 'Senza nome'}
      text="Qui vedrai lo stato del workstream, le sue board, i flussi di roadmap e le note collegate."
    />
  );
}
