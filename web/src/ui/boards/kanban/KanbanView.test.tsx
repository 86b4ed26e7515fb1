// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoardView, Card, Person } from '../../../core/model/types';
import { store } from '../../../core/store/store';
import { makeView } from '../../../core/templates/factories';
import { makeBoard, makeCard, makeStatus, resetStore } from '../../../core/testing/fixtures';
import { useData } from '../../useStore';
import { useBoardQuery } from '../useBoardQuery';
import { KanbanView } from './KanbanView';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const ada: Person = { id: 'u1', name: 'Ada Rossi', role: '', email: '', color: 'mint', createdAt: 0 };

function seed(view: Partial<BoardView> = {}, cards: Card[] = []) {
  const statuses = [makeStatus('s1', 'todo', 'Da fare'), makeStatus('s2', 'doing', 'In corso'), makeStatus('s3', 'done', 'Fatto')];
  statuses[1].wipLimit = 3;
  resetStore({
    people: [ada],
    boards: [makeBoard({ id: 'b1', statuses, views: [{ ...makeView('kanban', 'Kanban'), id: 'v1', ...view }] })],
    cards,
  });
}

function Harness({ search = '', defaults }: { search?: string; defaults?: Partial<Card> }) {
  const board = useData((d) => d.boards[0]);
  const view = board.views[0];
  const { fields, groups } = useBoardQuery(board, view, search);
  return <KanbanView board={board} view={view} fields={fields} groups={groups} search={search} newCardDefaults={defaults} />;
}

const storedView = () => store.data.boards[0].views[0];
const column = (name: string) => screen.getByRole('region', { name });
const openColumnMenu = (name: string) => fireEvent.click(within(column(name)).getByRole('button', { name: 'Azioni colonna' }));
const cardsIn = (status: string) =>
  store.data.cards.filter((card) => card.status === status).sort((a, b) => a.rank - b.rank);

function typeTitle(text: string) {
  const field = screen.getByRole('textbox', { name: 'Titolo della nuova card' });
  fireEvent.change(field, { target: { value: text } });
  fireEvent.keyDown(field, { key: 'Enter' });
}

beforeEach(() => seed());

describe('KanbanView columns', () => {
  it('leaves hidden columns out, folds collapsed ones, and brings each back with a click', () => {
    seed({ hiddenGroups: ['s3'], collapsedGroups: ['s2'] }, [makeCard({ id: 'c1', boardId: 'b1', status: 's2' })]);
    render(<Harness />);
    expect(screen.getAllByRole('region').map((region) => region.getAttribute('aria-label'))).toEqual(['Da fare']);
    expect(within(column('Da fare')).getByText('Nessuna card')).toBeTruthy();

    const strip = screen.getByTitle('Espandi colonna');
    expect(strip.textContent).toContain('In corso');
    expect(strip.textContent).toContain('1');
    const hidden = screen.getByRole('complementary', { name: 'Colonne nascoste' });
    const showButton = within(hidden).getByTitle('Mostra colonna');
    expect(showButton.textContent).toContain('Fatto');

    fireEvent.click(strip);
    expect(storedView().collapsedGroups).toEqual([]);
    fireEvent.click(showButton);
    expect(storedView().hiddenGroups).toEqual([]);
    expect(screen.queryByRole('complementary', { name: 'Colonne nascoste' })).toBeNull();
    expect(screen.getAllByRole('region')).toHaveLength(3);
    // View settings take no undo step.
    expect(store.getState().past).toEqual([]);
  });

  it('collapses and hides a column from its menu', () => {
    render(<Harness />);
    openColumnMenu('In corso');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Comprimi colonna' }));
    expect(storedView().collapsedGroups).toEqual(['s2']);
    openColumnMenu('Fatto');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Nascondi colonna' }));
    expect(storedView().hiddenGroups).toEqual(['s3']);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('marks a column over its WIP limit, and shows the point sum once the metric is switched', () => {
    seed({}, [1, 2, 3, 4].map((n) => makeCard({ id: `c${n}`, boardId: 'b1', status: 's2', rank: n, points: n === 4 ? null : n })));
    render(<Harness />);
    const count = within(column('In corso')).getByText('4/3');
    expect(count.className).toContain('is-over');
    expect(count.getAttribute('title')).toBe('Limite WIP: 3');
    expect(within(column('Da fare')).getByText('0').getAttribute('title')).toBeNull();

    openColumnMenu('In corso');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Mostra somma story point' }));
    expect(storedView().columnMetric).toBe('points');
    expect(within(column('In corso')).getByText('6 pt')).toBeTruthy();
    openColumnMenu('Da fare');
    expect(screen.getByRole('menuitem', { name: 'Mostra numero di card' })).toBeTruthy();
  });

  it('draws only the first tiles of a long column, and draws them as soon as it mounts', () => {
    seed({}, Array.from({ length: 200 }, (_, n) => makeCard({ id: `c${n}`, boardId: 'b1', status: 's1', rank: n })));
    // jsdom lays nothing out: give the column body a height and each tile a size.
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(96);
    render(<Harness />);
    const drawn = within(column('Da fare')).getAllByRole('button', { name: /^c\d+$/ });
    expect(drawn.length).toBeGreaterThan(0);
    expect(drawn.length).toBeLessThan(40);
    expect(drawn[0].getAttribute('aria-label')).toBe('c0');
    expect(within(column('Da fare')).getByText('200')).toBeTruthy();
  });

  it('says when a search leaves a column empty', () => {
    render(<Harness search="zzz" />);
    expect(within(column('Da fare')).getByText('Nessuna card trovata')).toBeTruthy();
  });
});

describe('KanbanView inline creation', () => {
  it('adds titles one after another at the foot, skips blank ones and closes with Esc', () => {
    seed({}, [makeCard({ id: 'old', boardId: 'b1', status: 's2', rank: 1000 })]);
    render(<Harness />);
    fireEvent.click(within(column('In corso')).getByRole('button', { name: 'Nuova card' }));
    expect(screen.getByText('Esc per chiudere')).toBeTruthy();
    for (const title of ['Uno', '   ', '  Due ', 'Tre']) typeTitle(title);

    expect(cardsIn('s2').map((card) => card.title)).toEqual(['old', 'Uno', 'Due', 'Tre']);
    expect(store.getState().past.map((entry) => entry.label)).toEqual(['Nuova card', 'Nuova card', 'Nuova card']);
    // Created cards are not opened, and the field is empty for the next one.
    expect(store.getState().openCardId).toBeNull();
    const field = screen.getByRole('textbox', { name: 'Titolo della nuova card' }) as HTMLTextAreaElement;
    expect(field.value).toBe('');

    fireEvent.keyDown(field, { key: 'Escape' });
    expect(screen.queryByRole('textbox', { name: 'Titolo della nuova card' })).toBeNull();
    expect(within(column('In corso')).getByRole('button', { name: 'Nuova card' })).toBeTruthy();
  });

  it('adds at the top from the header, with "Aggiungi" as well as Enter', () => {
    seed({}, [makeCard({ id: 'old', boardId: 'b1', status: 's1', rank: 1000 })]);
    render(<Harness />);
    fireEvent.click(within(column('Da fare')).getByRole('button', { name: 'Aggiungi in cima' }));
    // The foot's button is gone while a form is open.
    expect(within(column('Da fare')).queryByRole('button', { name: 'Nuova card' })).toBeNull();
    fireEvent.change(screen.getByRole('textbox', { name: 'Titolo della nuova card' }), { target: { value: 'In cima' } });
    fireEvent.click(screen.getByRole('button', { name: 'Aggiungi' }));
    expect(cardsIn('s1').map((card) => [card.title, card.rank])).toEqual([
      ['In cima', 0],
      ['old', 1000],
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(screen.queryByRole('textbox', { name: 'Titolo della nuova card' })).toBeNull();
  });

  it.each([
    ['the person', 'Ada Rossi', { ownerId: 'u1' }],
    ['no one', 'Senza owner', { ownerId: null }],
  ])('grouped by owner, gives a card made in the column of %s that owner, and the kanban defaults', (_, name, expected) => {
    seed({ groupBy: 'owner' });
    render(<Harness defaults={{ sprintId: 'sp1' }} />);
    fireEvent.click(within(column(name)).getByRole('button', { name: 'Nuova card' }));
    typeTitle('Nuova');
    expect(store.data.cards).toMatchObject([{ title: 'Nuova', status: 's1', sprintId: 'sp1', ...expected }]);
  });
});
