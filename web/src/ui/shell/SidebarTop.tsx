import { ArrowLeft, Redo2, Undo2 } from 'lucide-react';
import { store } from '../../core/store/store';
import { useStore } from '../useStore';
import { commandKeyLabel } from './platform';

export function SidebarTop() {
  const canUndo = useStore((s) => s.past.length > 0);
  const canRedo = useStore((s) => s.future.length > 0);
  const mod = commandKeyLabel();
  const back = `Indietro (${mod}[)`;
  const undo = `Annulla (${mod}Z)`;
  const redo = `Ripristina (${mod}⇧Z)`;
  return (
    <div className="sidebar-top" data-drag-region="">
      <div className="sidebar-brand" data-drag-region="">
        <img className="sidebar-brand-icon" src="./vorlin-icon.png" alt="" width={22} height={22} />
        <span className="sidebar-brand-name">Vorlin</span>
      </div>
      <div className="sidebar-top-buttons">
        <button type="button" className="icon-btn" aria-label={back} title={back} onClick={() => store.goBack()}>
          <ArrowLeft size={15} />
        </button>
        <button type="button" className="icon-btn" aria-label={undo} title={undo} disabled={!canUndo} onClick={() => store.undo()}>
          <Undo2 size={15} />
        </button>
        <button type="button" className="icon-btn" aria-label={redo} title={redo} disabled={!canRedo} onClick={() => store.redo()}>
          <Redo2 size={15} />
        </button>
      </div>
    </div>
  );
}
