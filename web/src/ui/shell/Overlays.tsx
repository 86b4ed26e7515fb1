// The overlays that can sit above any page, in their stacking order (later ones above).
import { CardPanel } from '../boards/CardPanel';
import { NewBoardDialog } from '../boards/NewBoardDialog';
import { ConfirmHost } from '../kit/ConfirmHost';
import { QuickTodoDialog } from '../todos/QuickTodoDialog';
import { useStore } from '../useStore';
import { PaletteOverlay } from './PaletteOverlay';
import { ShortcutsSheet } from './ShortcutsSheet';

export function Overlays() {
  const openCardId = useStore((s) => s.openCardId);
  const paletteOpen = useStore((s) => s.paletteOpen);
  const quickTodoOpen = useStore((s) => s.quickTodoOpen);
  const shortcutsOpen = useStore((s) => s.shortcutsOpen);
  const newBoardFor = useStore((s) => s.newBoardFor);
  return (
    <>
      {openCardId && <CardPanel key={openCardId} cardId={openCardId} />}
      {paletteOpen && <PaletteOverlay />}
      {quickTodoOpen && <QuickTodoDialog />}
      {shortcutsOpen && <ShortcutsSheet />}
      {newBoardFor && <NewBoardDialog workstreamId={newBoardFor.workstreamId} />}
      <ConfirmHost />
    </>
  );
}
