// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MenuItem } from './MenuItem';
import { MenuSection } from './MenuSection';
import { MenuSeparator } from './MenuSeparator';
import { Popover } from './Popover';
import { usePopover } from './usePopover';

afterEach(cleanup);

function Nested() {
  const pop = usePopover();
  return (
    <>
      <button type="button" onClick={pop.toggle}>
        Sottomenu
      </button>
      {pop.anchor && (
        <Popover anchor={pop.anchor} placement="right-start" onClose={pop.close}>
          <p>Interno</p>
        </Popover>
      )}
    </>
  );
}

function Owner({ onPick = () => {}, onPage = () => {} }: { onPick?: (id: string) => void; onPage?: () => void }) {
  const pop = usePopover();
  return (
    <div onClick={onPage} onMouseDown={onPage}>
      <button type="button" onClick={pop.toggle}>
        Apri
      </button>
      <button type="button">Altrove</button>
      {pop.anchor && (
        <Popover anchor={pop.anchor} onClose={pop.close}>
          <div role="menu">
            <MenuSection label="Azioni" />
            <MenuItem label="Uno" onSelect={() => onPick('uno')} />
            <MenuItem label="Due" disabled onSelect={() => onPick('due')} />
            <MenuSeparator />
            <MenuItem label="Tre" hint="⌘T" checked onSelect={() => onPick('tre')} />
          </div>
          <Nested />
        </Popover>
      )}
    </div>
  );
}

const popovers = () => document.querySelectorAll('.popover');

describe('Popover', () => {
  it('opens and closes from its trigger without the click reaching the page', () => {
    const onPage = vi.fn();
    render(<Owner onPage={onPage} />);
    const trigger = screen.getByText('Apri');
    fireEvent.click(trigger);
    expect(popovers()).toHaveLength(1);
    fireEvent.mouseDown(trigger);
    fireEvent.click(trigger);
    expect(popovers()).toHaveLength(0);
    expect(onPage).toHaveBeenCalledTimes(1);
  });

  it('closes on a press outside it and its anchor, and keeps presses inside from the page', () => {
    const onPage = vi.fn();
    render(<Owner onPage={onPage} />);
    fireEvent.click(screen.getByText('Apri'));
    onPage.mockClear();
    fireEvent.mouseDown(screen.getByText('Azioni'));
    fireEvent.click(screen.getByText('Azioni'));
    expect(popovers()).toHaveLength(1);
    expect(onPage).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByText('Altrove'));
    expect(popovers()).toHaveLength(0);
  });

  it('treats a popover opened from inside it as part of it, but not the other way round', () => {
    render(<Owner />);
    fireEvent.click(screen.getByText('Apri'));
    fireEvent.click(screen.getByText('Sottomenu'));
    expect(popovers()).toHaveLength(2);
    fireEvent.mouseDown(screen.getByText('Interno'));
    expect(popovers()).toHaveLength(2);
    fireEvent.mouseDown(screen.getByText('Azioni'));
    expect(popovers()).toHaveLength(1);
    expect(screen.queryByText('Interno')).toBeNull();
  });

  it('closes every open popover on Escape, which goes no further, and gives the focus back', () => {
    const seen = vi.fn();
    window.addEventListener('keydown', seen);
    render(<Owner />);
    const trigger = screen.getByText('Apri');
    trigger.focus();
    fireEvent.click(trigger);
    fireEvent.click(screen.getByText('Sottomenu'));
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    window.removeEventListener('keydown', seen);
    expect(popovers()).toHaveLength(0);
    expect(seen).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(trigger);
  });

  it('is placed from its measured size, hidden until then, and placed again on resize', () => {
    const sizes = vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(200);
    const widths = vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(240);
    function Placed({ onMeasured }: { onMeasured: (placed: boolean) => void }) {
      const [anchor] = useState({ x: 100, y: 400 });
      return (
        <Popover anchor={anchor} onClose={() => {}}>
          <Probe onMeasured={onMeasured} />
        </Popover>
      );
    }
    function Probe({ onMeasured }: { onMeasured: (placed: boolean) => void }) {
      return <span ref={(node) => void (node && onMeasured(node.closest('.popover')?.classList.contains('is-placed') ?? false))} />;
    }
    const onMeasured = vi.fn();
    render(<Placed onMeasured={onMeasured} />);
    // Mounted unplaced (transparent), then shown once positioned.
    expect(onMeasured).toHaveBeenNthCalledWith(1, false);
    const element = document.querySelector<HTMLElement>('.popover');
    expect(element?.classList.contains('is-placed')).toBe(true);
    expect([element?.style.top, element?.style.left]).toEqual(['406px', '100px']);

    const height = window.innerHeight;
    act(() => {
      window.innerHeight = 500;
      window.dispatchEvent(new Event('resize'));
    });
    expect(element?.style.top).toBe('194px');
    window.innerHeight = height;
    sizes.mockRestore();
    widths.mockRestore();
  });
});

describe('menu items', () => {
  it('move with the arrow keys past disabled items, wrapping, and choose with Enter or Space', () => {
    const onPick = vi.fn();
    render(<Owner onPick={onPick} />);
    fireEvent.click(screen.getByText('Apri'));
    const panel = document.querySelector<HTMLElement>('.popover');
    expect(document.activeElement).toBe(panel);
    const item = (name: string) => screen.getByRole(name === 'Tre' ? 'menuitemcheckbox' : 'menuitem', { name: new RegExp(name) });

    fireEvent.keyDown(panel!, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(item('Uno'));
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(item('Tre'));
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(item('Uno'));
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowUp' });
    expect(document.activeElement).toBe(item('Tre'));

    fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
    fireEvent.keyDown(item('Uno'), { key: ' ' });
    fireEvent.click(item('Due'));
    fireEvent.keyDown(item('Due'), { key: 'Enter' });
    expect(onPick.mock.calls).toEqual([['tre'], ['uno']]);
    expect(item('Tre').getAttribute('aria-checked')).toBe('true');
    expect(item('Due').getAttribute('aria-disabled')).toBe('true');
  });
});
