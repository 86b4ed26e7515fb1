// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Card } from '../../../core/model/types';
import { store } from '../../../core/store/store';
import { resetStore } from '../../../core/testing/fixtures';
import { cardWorld } from './cardFixture';
import { CardTile } from './CardTile';

afterEach(cleanup);

const ALL = ['type', 'status', 'priority', 'sprint', 'tags', 'epic', 'p:p1', 'p:p3', 'dueDate', 'points', 'checklist', 'owner'];

function renderTile(change: Partial<Card> = {}, visibleFields = ALL, extra: { preview?: boolean } = {}) {
  const world = cardWorld();
  resetStore(world.doc);
  const card = { ...world.card, ...change };
  render(<CardTile card={card} board={world.board} fields={world.fields} visibleFields={visibleFields} {...extra} />);
  return screen.getByRole('button', { name: card.title.trim() || 'Senza titolo' });
}

beforeEach(() => resetStore());

describe('CardTile', () => {
  it('shows every part the view asks for, skipping references that no longer resolve', () => {
    const tile = renderTile();
    const text = tile.textContent ?? '';
    expect(within(tile).getByTitle('Bug').textContent).toBe('🐞');
    for (const part of ['Da fare', 'Alta', 'Sprint 4', 'Analisi', 'Doc', 'Nuovo checkout', 'Cliente', 'ACME', 'Fase', 'Pilota']) {
      expect(text).toContain(part);
    }
    // A tag id the board no longer has is left out.
    expect(tile.querySelectorAll('.chip-square')).toHaveLength(2);
    expect(within(tile).getByTitle('Story point').textContent).toBe('5');
    expect(within(tile).getByTitle('Checklist').textContent).toBe('1/2');
    expect(within(tile).getByTitle('Checklist').className).not.toContain('is-complete');
    expect(within(tile).getByTitle('Commenti').textContent).toBe('1');
    expect(within(tile).getByTitle('Ha una descrizione')).toBeTruthy();
    expect(within(tile).getByRole('img', { name: 'Ada Rossi' })).toBeTruthy();
    expect(within(tile).getByTitle('2099-05-01')).toBeTruthy();
    // A property the view does not show stays off the tile; the waiting text only shows when blocked.
    expect(text).not.toContain('acme.example');
    expect(text).not.toContain('Risposta del fornitore');
  });

  it('shows only the title, comments and description mark when no field is visible', () => {
    const tile = renderTile({}, []);
    expect(tile.querySelectorAll('.chip')).toHaveLength(0);
    expect(within(tile).queryByTitle('Bug')).toBeNull();
    expect(within(tile).queryByRole('img', { name: 'Ada Rossi' })).toBeNull();
    expect(within(tile).getByTitle('Commenti')).toBeTruthy();
    expect(within(tile).getByTitle('Ha una descrizione')).toBeTruthy();
  });

  it.each([
    ['the card icon over the type icon', { icon: '🚀' }, (tile: HTMLElement) => expect(tile.textContent).toContain('🚀')],
    [
      'the waiting text in a blocked column',
      { status: 's3' },
      (tile: HTMLElement) => expect(within(tile).getByText('Risposta del fornitore')).toBeTruthy(),
    ],
    [
      'a dimmed title and no due urgency in a done column',
      { status: 's2', dueDate: '2000-01-01' },
      (tile: HTMLElement) => {
        expect(tile.className).toContain('is-done');
        expect(within(tile).getByTitle('2000-01-01').className).toContain('due-none');
      },
    ],
    [
      'a complete checklist in the success colour',
      { checklist: [{ id: 'k1', text: 'uno', done: true }] },
      (tile: HTMLElement) => expect(within(tile).getByTitle('Checklist').className).toContain('is-complete'),
    ],
    [
      '"Senza titolo" for a blank title, and no description mark for an empty paragraph',
      { title: '  ', description: '<p></p>' },
      (tile: HTMLElement) => {
        expect(within(tile).getByText('Senza titolo').className).toContain('is-untitled');
        expect(within(tile).queryByTitle('Ha una descrizione')).toBeNull();
      },
    ],
  ])('shows %s', (_, change, check) => {
    check(renderTile(change));
  });

  it('previews the description in the gallery instead of marking it', () => {
    const tile = renderTile({}, ['status'], { preview: true });
    expect(within(tile).getByText('Il pagamento fallisce')).toBeTruthy();
    expect(within(tile).queryByTitle('Ha una descrizione')).toBeNull();
  });

  it('opens the card on a click or Enter, and its menu on a right click or from "⋯"', () => {
    const tile = renderTile();
    fireEvent.click(tile);
    expect(store.getState().openCardId).toBe('c1');
    store.openCard(null);
    fireEvent.keyDown(tile, { key: 'Enter' });
    expect(store.getState().openCardId).toBe('c1');
    store.openCard(null);

    fireEvent.contextMenu(tile, { clientX: 40, clientY: 60 });
    expect(screen.getByRole('menu', { name: 'Azioni card' })).toBeTruthy();
    // The right click opened the menu and nothing else.
    expect(store.getState().openCardId).toBeNull();
    fireEvent.click(screen.getByRole('menuitem', { name: 'Apri card' }));
    expect(screen.queryByRole('menu')).toBeNull();
    expect(store.getState().openCardId).toBe('c1');
    store.openCard(null);

    fireEvent.click(screen.getByRole('button', { name: 'Azioni card' }));
    expect(screen.getByRole('menu', { name: 'Azioni card' })).toBeTruthy();
    expect(store.getState().openCardId).toBeNull();
  });
});
