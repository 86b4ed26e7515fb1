// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { confirm, type ConfirmRequest } from './confirm';
import { ConfirmHost } from './ConfirmHost';

afterEach(cleanup);

function ask(request: ConfirmRequest): Promise<boolean> {
  let answer: Promise<boolean> = Promise.resolve(false);
  act(() => {
    answer = confirm(request);
  });
  return answer;
}

const backdrop = () => document.querySelector<HTMLElement>('.modal-backdrop')!;

describe('confirm', () => {
  it('asks with the title, the muted message and "Annulla" / "Conferma", in the primary style', () => {
    render(<ConfirmHost />);
    void ask({ title: 'Uscire?', message: 'Le modifiche restano salvate.' });
    const dialog = screen.getByRole('dialog', { name: 'Uscire?' });
    expect(dialog.style.maxWidth).toBe('420px');
    expect(screen.getByText('Le modifiche restano salvate.').className).toContain('muted');
    expect(screen.getByRole('button', { name: 'Annulla' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Conferma' }).className).toBe('btn btn-primary');
  });

  it('uses the given label and the danger style, and answers true from Enter right after opening', async () => {
    render(<ConfirmHost />);
    const answer = ask({ title: 'Eliminare “Roadmap”?', confirmLabel: 'Elimina', danger: true });
    const button = screen.getByRole('button', { name: 'Elimina' });
    expect(button.className).toBe('btn btn-danger');
    expect(document.activeElement).toBe(button);
    fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
    await expect(answer).resolves.toBe(true);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(document.activeElement!, { key: 'Escape' })],
    ['"Annulla"', () => fireEvent.click(screen.getByRole('button', { name: 'Annulla' }))],
    ['the close button', () => fireEvent.click(screen.getByRole('button', { name: 'Chiudi' }))],
    [
      'a backdrop click',
      () => {
        fireEvent.mouseDown(backdrop());
        fireEvent.mouseUp(backdrop());
        fireEvent.click(backdrop());
      },
    ],
  ])('answers false to %s', async (_way, leave) => {
    render(<ConfirmHost />);
    const answer = ask({ title: 'Sicuro?' });
    leave();
    await expect(answer).resolves.toBe(false);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('answers true to a click on the confirm button and gives the focus back to the asker', async () => {
    render(
      <>
        <button type="button">Elimina card</button>
        <ConfirmHost />
      </>,
    );
    const asker = screen.getByText('Elimina card');
    asker.focus();
    const answer = ask({ title: 'Sicuro?' });
    fireEvent.click(screen.getByRole('button', { name: 'Conferma' }));
    await expect(answer).resolves.toBe(true);
    expect(document.activeElement).toBe(asker);
  });

  it('withdraws a pending question, answering it false, when a second one is asked', async () => {
    render(<ConfirmHost />);
    const first = ask({ title: 'Prima?' });
    const second = ask({ title: 'Seconda?' });
    await expect(first).resolves.toBe(false);
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Conferma' }));
    fireEvent.keyDown(document.activeElement!, { key: 'Enter' });
    await expect(second).resolves.toBe(true);
  });
});
