// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { emptyDocument } from '../../core/model/document';
import type { BoardView, FilterCondition } from '../../core/model/types';
import { boardFieldDefs } from '../../core/query';
import { store } from '../../core/store/store';
import { makeView } from '../../core/templates/factories';
import { makeBoard, resetStore } from '../../core/testing/fixtures';
import { useData } from '../useStore';
import { FilterEditor } from './FilterEditor';

function Editor() {
  const data = useData((d) => d);
  const board = data.boards[0];
  if (!board) return null;
  return <FilterEditor boardId={board.id} view={board.views[0]!} fields={boardFieldDefs(board, data)} anchor={{ x: 0, y: 0 }} onClose={() => {}} />;
}

const filters = () => store.data.boards[0]!.views[0]!.filters;
const rows = () => screen.queryAllByRole('group', { name: /^Filtro/ });
const select = (row: HTMLElement, name: string) => within(row).getByRole('combobox', { name }) as HTMLSelectElement;
const optionTexts = (element: HTMLSelectElement) => [...element.options].map((option) => option.textContent);

function setUp(conditions: FilterCondition[] = [], extra: Partial<BoardView> = {}) {
  resetStore({
    ...emptyDocument(),
    people: [{ id: 'u-ada', name: 'Ada', role: '', email: '', color: 'lilac', createdAt: 0 }],
    boards: [
      makeBoard({
        id: 'b1',
        properties: [
          { id: 'p-ok', name: 'Approvata', type: 'checkbox', options: [] },
          { id: 'p-area', name: 'Aree', type: 'multiSelect', options: [{ id: 'o-fe', value: 'Front-end', color: 'sky' }] },
        ],
        views: [{ ...makeView('kanban', 'Kanban'), id: 'v1', filters: conditions, ...extra }],
      }),
    ],
  });
  render(<Editor />);
}

beforeEach(() => resetStore());
afterEach(cleanup);

describe('FilterEditor', () => {
  it('starts empty, adds an owner filter and removes it', () => {
    setUp();
    expect(screen.getByText('Nessun filtro attivo.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Rimuovi tutti' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Aggiungi filtro' }));
    expect(filters()).toEqual([{ id: expect.stringMatching(/^f/), field: 'owner', op: 'is', values: [] }]);
    const [row] = rows();
    expect(document.activeElement).toBe(select(row!, 'Campo'));
    // Every field but checklist progress, in field order.
    expect(optionTexts(select(row!, 'Campo'))).not.toContain('Checklist');
    expect(optionTexts(select(row!, 'Campo'))[0]).toBe('Titolo');
    expect(optionTexts(select(row!, 'Condizione'))).toEqual(['è', 'non è', 'è vuoto', 'non è vuoto']);
    expect(optionTexts(select(row!, 'Valore'))).toEqual(['— scegli —', '(vuoto)', 'Ada']);

    fireEvent.click(within(row!).getByRole('button', { name: 'Rimuovi filtro' }));
    expect(filters()).toEqual([]);
    expect(store.getState().past).toHaveLength(0);
  });

  it('resets operator and value when the field changes', () => {
    setUp([{ id: 'f1', field: 'owner', op: 'isNot', values: ['u-ada'] }]);
    fireEvent.change(select(rows()[0]!, 'Campo'), { target: { value: 'dueDate' } });
    expect(filters()).toEqual([{ id: 'f1', field: 'dueDate', op: 'before', values: [] }]);
    fireEvent.change(select(rows()[0]!, 'Campo'), { target: { value: 'p:p-ok' } });
    expect(filters()[0]).toMatchObject({ op: 'is', values: [] });
  });

  it('offers a value control by kind and writes texts, an empty input meaning no value', () => {
    setUp([
      { id: 'f1', field: 'p:p-ok', op: 'is', values: [] },
      { id: 'f2', field: 'p:p-area', op: 'includes', values: [] },
      { id: 'f3', field: 'points', op: 'is', values: [] },
      { id: 'f4', field: 'createdAt', op: 'before', values: [] },
      { id: 'f5', field: 'title', op: 'isEmpty', values: [] },
    ]);
    const [box, area, points, created, title] = rows();

    const tick = select(box!, 'Valore');
    expect(optionTexts(tick)).toEqual(['spuntato', 'non spuntato']);
    expect(tick.value).toBe('true');
    fireEvent.change(tick, { target: { value: 'false' } });
    expect(filters()[0]!.values).toEqual(['false']);

    // No "(vuoto)" for a multi-select.
    expect(optionTexts(select(area!, 'Valore'))).toEqual(['— scegli —', 'Front-end']);
    fireEvent.change(select(area!, 'Valore'), { target: { value: 'o-fe' } });
    expect(filters()[1]!.values).toEqual(['o-fe']);
    fireEvent.change(select(area!, 'Valore'), { target: { value: '' } });
    expect(filters()[1]!.values).toEqual([]);

    const number = within(points!).getByRole('spinbutton', { name: 'Valore' });
    fireEvent.change(number, { target: { value: '3' } });
    expect(filters()[2]!.values).toEqual(['3']);
    fireEvent.change(number, { target: { value: '' } });
    expect(filters()[2]!.values).toEqual([]);

    const day = within(created!).getByLabelText('Valore') as HTMLInputElement;
    expect(day.type).toBe('date');
    fireEvent.change(day, { target: { value: '2025-03-10' } });
    expect(filters()[3]!.values).toEqual(['2025-03-10']);

    // "è vuoto" needs no value.
    expect(within(title!).queryByLabelText('Valore')).toBeNull();
  });

  it('switches between all and any conditions once there are two, and removes them all', () => {
    setUp([
      { id: 'f1', field: 'owner', op: 'is', values: [] },
      { id: 'f2', field: 'title', op: 'contains', values: ['x'] },
    ]);
    expect(screen.getByText('Mostra le card che soddisfano')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'tutte' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'almeno una' }));
    expect(store.data.boards[0]!.views[0]!.filterMode).toBe('or');
    expect(screen.getByRole('button', { name: 'almeno una' }).getAttribute('aria-pressed')).toBe('true');

    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi tutti' }));
    expect(filters()).toEqual([]);
    expect(screen.getByText('Nessun filtro attivo.')).toBeTruthy();
  });

  it('keeps a filter on a deleted property visible so it can be removed', () => {
    setUp([{ id: 'f1', field: 'p:p-gone', op: 'is', values: ['x'] }]);
    const [row] = rows();
    expect(select(row!, 'Campo').selectedOptions[0]!.textContent).toBe('Campo eliminato');
    fireEvent.click(within(row!).getByRole('button', { name: 'Rimuovi filtro' }));
    expect(filters()).toEqual([]);
  });
});
