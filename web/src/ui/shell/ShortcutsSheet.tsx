// Every global shortcut, with the command key of this platform.
import { Keyboard } from 'lucide-react';
import { store } from '../../core/store/store';
import { Modal } from '../kit/Modal';
import { commandKeyLabel } from './platform';
import './ShortcutsSheet.css';

export function ShortcutsSheet() {
  const mod = commandKeyLabel();
  const rows: [string, string][] = [
    [`${mod}K`, 'Cerca o esegui'],
    [`${mod}N`, 'Nuova card, nota o todo, secondo la pagina'],
    [`${mod}⇧N`, 'Nuova call'],
    [`${mod}⇧T`, 'Nuovo todo veloce'],
    [`${mod}1`, 'Oggi'],
    [`${mod}2`, 'Todo'],
    [`${mod}3`, 'Note e call'],
    [`${mod},`, 'Impostazioni'],
    [`${mod}[`, 'Indietro'],
    [`${mod}Z`, 'Annulla'],
    [`${mod}⇧Z`, 'Ripristina'],
    [`${mod}/`, 'Scorciatoie da tastiera'],
  ];
  return (
    <Modal title="Scorciatoie da tastiera" icon={<Keyboard size={16} />} width={440} onClose={() => store.set({ shortcutsOpen: false })}>
      <dl className="shortcuts">
        {rows.map(([keys, action]) => (
          <div key={keys} className="shortcuts-row">
            <dt>
              <kbd>{keys}</kbd>
            </dt>
            <dd>{action}</dd>
          </div>
        ))}
      </dl>
    </Modal>
  );
}
