// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { MenuItem } from './MenuItem';
import { Modal } from './Modal';
import { Popover } from './Popover';
import { usePopover } from './usePopover';

afterEach(cleanup);

function Dialogs() {
  const [open, setOpen] = useState(false);
  const [second, setSecond] = useState(false);
  const pop = usePopover();
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Apri finestra
      </button>
      {open && (
        <Modal title="Prima" onClose={() => setOpen(false)} footer={<button type="button">Salva</button>}>
          <input aria-label="Nome" />
          <button type="button" onClick={pop.toggle}>
            Menu
          </button>
          {pop.anchor && (
            <Popover anchor={pop.anchor} onClose={pop.close}>
              <p>Voci</p>
            </Popover>
          )}
          <button type="button" onClick={() => setSecond(true)}>
            Altra
          </button>
          {second && (
            <Modal title="Seconda" width={420} onClose={() => setSecond(false)}>
              <input aria-label="Dentro" autoFocus />
            </Modal>
          )}
        </Modal>
      )}
    </>
  );
}

const escape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
const backdrop = () => document.querySelector<HTMLElement>('.modal-backdrop')!;

function openFirst() {
  const opener = screen.getByText('Apri finestra');
  opener.focus();
  fireEvent.click(opener);
  return opener;
}

describe('Modal', () => {
  it('shows its title as heading, a close button named "Chiudi", and 560 as its default width', () => {
    render(<Dialogs />);
    openFirst();
    const dialog = screen.getByRole('dialog', { name: 'Prima' });
    expect(dialog.style.maxWidth).toBe('560px');
    expect(screen.getByRole('heading').textContent).toBe('Prima');
    fireEvent.click(screen.getByRole('button', { name: 'Chiudi' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('takes the focus on opening and gives it back on closing', () => {
    render(<Dialogs />);
    const opener = openFirst();
    expect(document.activeElement).toBe(screen.getByRole('dialog', { name: 'Prima' }));
    escape();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it('focuses the element marked for autofocus', () => {
    render(
      <Modal title="Segnata" onClose={() => {}}>
        <button type="button">Primo</button>
        <button type="button" data-autofocus="">
          Segnato
        </button>
      </Modal>,
    );
    expect(document.activeElement?.textContent).toBe('Segnato');
  });

  it('leaves Escape to an open popover first, then closes', () => {
    render(<Dialogs />);
    openFirst();
    const menu = screen.getByText('Menu');
    menu.focus();
    fireEvent.click(menu);
    expect(screen.getByText('Voci')).toBeTruthy();
    escape();
    expect(screen.queryByText('Voci')).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Prima' })).toBeTruthy();
    expect(document.activeElement).toBe(menu);
    escape();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('closes only the topmost of two stacked dialogs on Escape, each giving the focus back', () => {
    render(<Dialogs />);
    const opener = openFirst();
    const other = screen.getByText('Altra');
    other.focus();
    fireEvent.click(other);
    expect(screen.getAllByRole('dialog')).toHaveLength(2);
    expect(document.activeElement).toBe(screen.getByLabelText('Dentro'));
    escape();
    expect(screen.queryByRole('dialog', { name: 'Seconda' })).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Prima' })).toBeTruthy();
    expect(document.activeElement).toBe(other);
    escape();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it.each([
    ['a press inside the dialog released on the backdrop keeps it', () => screen.getByLabelText('Nome'), true],
    ['a press on the backdrop released inside the dialog keeps it', () => backdrop(), true, () => screen.getByLabelText('Nome')],
    ['a press and release on the backdrop closes it', () => backdrop(), false],
  ] as const)('%s', (_name, pressOn, stays, releaseOn = backdrop) => {
    render(<Dialogs />);
    openFirst();
    const down = pressOn();
    const up = releaseOn();
    fireEvent.mouseDown(down);
    fireEvent.mouseUp(up);
    // The browser clicks the nearest element holding both ends of the gesture.
    fireEvent.click(down === up ? down : backdrop());
    expect(screen.queryByRole('dialog') !== null).toBe(stays);
  });

  it('lets a press on the backdrop close an open popover without closing the dialog', () => {
    render(<Dialogs />);
    openFirst();
    fireEvent.click(screen.getByText('Menu'));
    fireEvent.mouseDown(backdrop());
    fireEvent.mouseUp(backdrop());
    fireEvent.click(backdrop());
    expect(screen.queryByText('Voci')).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Prima' })).toBeTruthy();
  });

  it('keeps Tab cycling inside the dialog', () => {
    render(<Dialogs />);
    openFirst();
    const close = screen.getByRole('button', { name: 'Chiudi' });
    const save = screen.getByText('Salva');
    save.focus();
    fireEvent.keyDown(save, { key: 'Tab' });
    expect(document.activeElement).toBe(close);
    fireEvent.keyDown(close, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(save);
    const name = screen.getByLabelText('Nome');
    name.focus();
    fireEvent.keyDown(name, { key: 'Tab' });
    expect(document.activeElement?.textContent).toBe('Menu');
  });

  it('brings back focus that strays behind it', () => {
    render(<Dialogs />);
    openFirst();
    screen.getByText('Apri finestra').focus();
    expect(document.activeElement).toBe(screen.getByRole('dialog', { name: 'Prima' }));
  });
});

describe('a dialog opened from a menu item', () => {
  function Row() {
    const pop = usePopover();
    const [renaming, setRenaming] = useState(false);
    return (
      <>
        <button type="button" onClick={pop.toggle}>
          Azioni
        </button>
        {pop.anchor && (
          <Popover anchor={pop.anchor} onClose={pop.close}>
            <div role="menu">
              <MenuItem
                label="Rinomina"
                onSelect={() => {
                  pop.close();
                  setRenaming(true);
                }}
              />
            </div>
          </Popover>
        )}
        {renaming && (
          <Modal title="Rinomina" onClose={() => setRenaming(false)}>
            <input aria-label="Nuovo nome" autoFocus />
          </Modal>
        )}
      </>
    );
  }

  it('gives the focus back to the menu trigger, the item being gone', () => {
    render(<Row />);
    const trigger = screen.getByText('Azioni');
    trigger.focus();
    fireEvent.click(trigger);
    const item = screen.getByRole('menuitem');
    item.focus();
    fireEvent.keyDown(item, { key: 'Enter' });
    expect(document.activeElement).toBe(screen.getByLabelText('Nuovo nome'));
    escape();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(trigger);
  });
});
