// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Card } from '../../../core/model/types';
import { requestCelebration } from '../../../core/operations/celebration';
import { store } from '../../../core/store/store';
import { resetStore } from '../../../core/testing/fixtures';
import { cardWorld } from './cardFixture';
import { CardMenu } from './CardMenu';

vi.mock('../../../core/operations/celebration', () => ({ requestCelebration: vi.fn() }));

afterEach(cleanup);

const onClose = vi.fn();

function openMenu(change: Partial<Card> = {}, withMe = true) {
  const world = cardWorld();
  world.doc.cards = [{ ...world.card, ...change }];
  if (!withMe) world.doc.people = world.doc.people.map((person) => ({ ...person, isMe: false }));
  resetStore(world.doc);
  render(<CardMenu cardId="c1" board={world.board} anchor={{ x: 5, y: 5 }} onClose={onClose} />);
}

const card = () => store.data.cards.find((candidate) => candidate.id === 'c1');
const labels = () => store.getState().past.map((entry) => entry.label);
const item = (name: string) => screen.getByRole('menuitem', { name });
const toasts = () => store.getState().toasts.map((toast) => toast.text);

beforeEach(() => {
  onClose.mockClear();
  vi.mocked(requestCelebration).mockClear();
});

describe('CardMenu', () => {
  it('lists the statuses with the current one checked, and "Assegna a me" only when someone is the user', () => {
    openMenu();
    const statuses = screen.getAllByRole('menuitemcheckbox').filter((row) => row.className.includes('menu-item'));
    expect(statuses.map((row) => [row.textContent, row.getAttribute('aria-checked')])).toEqual([
      ['Da fare', 'true'],
      ['Fatto', 'false'],
      ['In attesa', 'false'],
    ]);
    expect(item('Assegna a me')).toBeTruthy();
    cleanup();
    openMenu({}, false);
    expect(screen.queryByRole('menuitem', { name: 'Assegna a me' })).toBeNull();
  });

  it.each([
    ['into a done column', 's1', 'Fatto', true],
    ['between two open columns', 's1', 'In attesa', false],
    ['out of a done column', 's2', 'Da fare', false],
  ])('changes the status %s, celebrating only on entering done', (_, from, to, celebrates) => {
    openMenu({ status: from });
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: to }), { clientX: 120, clientY: 80 });
    expect(onClose).toHaveBeenCalled();
    expect(labels()).toEqual(['Cambia stato']);
    expect(card()?.activity.at(-1)?.text).toMatch(new RegExp(`→ ${to}$`));
    expect(vi.mocked(requestCelebration).mock.calls).toEqual(celebrates ? [['card', { x: 120, y: 80 }]] : []);
  });

  it('plays no celebration moving between two done columns, and changes nothing on the current status', () => {
    const world = cardWorld();
    world.board.statuses.push({ id: 's4', name: 'Archivio', color: 'stone', category: 'done', wipLimit: null });
    world.doc.boards[0] = world.board;
    world.doc.cards = [{ ...world.card, status: 's2' }];
    resetStore(world.doc);
    render(<CardMenu cardId="c1" board={world.board} anchor={{ x: 5, y: 5 }} onClose={onClose} />);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Fatto' }));
    expect(labels()).toEqual([]);
    cleanup();
    render(<CardMenu cardId="c1" board={world.board} anchor={{ x: 5, y: 5 }} onClose={onClose} />);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Archivio' }));
    expect(card()?.status).toBe('s4');
    expect(requestCelebration).not.toHaveBeenCalled();
  });

  it('sets a priority, and clears it when the current one is chosen again', () => {
    openMenu({ priority: null });
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Urgente' }));
    expect(card()?.priority).toBe('urgent');
    cleanup();
    render(<CardMenu cardId="c1" board={store.data.boards[0]} anchor={{ x: 5, y: 5 }} onClose={onClose} />);
    const urgent = screen.getByRole('menuitemcheckbox', { name: 'Urgente' });
    expect(urgent.getAttribute('aria-checked')).toBe('true');
    fireEvent.keyDown(urgent, { key: 'Enter' });
    expect(card()?.priority).toBeNull();
    expect(labels()).toEqual(['Priorità', 'Priorità']);
  });

  it('assigns the card to the user', () => {
    openMenu({ ownerId: null });
    fireEvent.click(item('Assegna a me'));
    expect(card()?.ownerId).toBe('u1');
    expect(labels()).toEqual(['Assegna a me']);
  });

  it('creates a linked todo, named after the card or "Card senza titolo"', () => {
    openMenu({ title: '' });
    fireEvent.click(item('Crea todo collegato'));
    expect(store.data.todos).toMatchObject([{ title: 'Card senza titolo', cardId: 'c1', dueDate: '2099-05-01' }]);
    expect(toasts()).toEqual(['Todo creato e collegato alla card']);
  });

  it('duplicates the card, and deletes it at once with an undo toast', () => {
    openMenu();
    fireEvent.click(item('Duplica'));
    expect(store.data.cards.map((candidate) => candidate.title)).toEqual(['Pagamenti', 'Pagamenti (copia)']);
    cleanup();
    render(<CardMenu cardId="c1" board={store.data.boards[0]} anchor={{ x: 5, y: 5 }} onClose={onClose} />);
    fireEvent.click(item('Elimina'));
    expect(card()).toBeUndefined();
    expect(labels().at(-1)).toBe('Elimina card “Pagamenti”');
    expect(toasts()).toContain('Card eliminata.');
  });

  it('moves the card to another board that is not archived', () => {
    openMenu();
    fireEvent.click(item('Sposta in un’altra board…'));
    expect(screen.getAllByRole('menuitem').map((row) => row.textContent)).toEqual(['📋Altra']);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Altra' }));
    expect(card()?.boardId).toBe('b2');
    expect(toasts()).toEqual(['Spostata in “Altra”']);
  });
});
