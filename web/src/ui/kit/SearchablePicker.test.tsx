// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { filterOptions, SearchablePicker, type PickerOption } from './SearchablePicker';

afterEach(cleanup);

const names = ['Anna', 'Bruno', 'Carla', 'Dario', 'Elena', 'Franco', 'Giulia'];
const people = (count: number): PickerOption[] => names.slice(0, count).map((label, i) => ({ id: `p${i}`, label }));

const search = () => screen.getByRole('textbox');
const type = (text: string) => fireEvent.change(search(), { target: { value: text } });
const press = (key: string) => fireEvent.keyDown(search(), { key });
const rowLabels = () => screen.getAllByRole('button').map((row) => row.textContent);

describe('SearchablePicker', () => {
  it('shows a search field only above six options or with creation, focused on open', () => {
    const { unmount } = render(<SearchablePicker options={people(6)} selected={[]} onSelect={() => {}} />);
    expect(screen.queryByRole('textbox')).toBeNull();
    unmount();

    render(<SearchablePicker options={people(7)} selected={[]} onSelect={() => {}} />);
    expect(search()).toBe(document.activeElement);
    expect(search().getAttribute('placeholder')).toBe('Cerca…');
    cleanup();

    render(<SearchablePicker options={people(2)} selected={[]} onSelect={() => {}} onCreate={() => {}} />);
    expect(search().getAttribute('placeholder')).toBe('Cerca o crea…');
  });

  it('orders matches by score, keeping the given order between equal scores', () => {
    const options = [
      { id: 'a', label: 'Roadmap prodotto' },
      { id: 'b', label: 'Marketing' },
      { id: 'c', label: 'Mare' },
      { id: 'd', label: 'Sprint' },
      { id: 'e', label: 'Mar' },
    ];
    expect(filterOptions(options, 'mar').map((o) => o.id)).toEqual(['b', 'c', 'e', 'a']);
    expect(filterOptions(options, '  ')).toEqual(options);
  });

  it('offers no creation for a label typed in another case, and Enter picks the highlighted option', () => {
    const onSelect = vi.fn();
    const onCreate = vi.fn();
    render(<SearchablePicker options={people(7)} selected={[]} onSelect={onSelect} onCreate={onCreate} />);
    type('CARLA');
    expect(rowLabels()).toEqual(['Carla']);
    press('Enter');
    expect(onSelect).toHaveBeenCalledWith('p2');
    expect(onCreate).not.toHaveBeenCalled();
  });

  it('creates from the trimmed query on Enter when nothing matches, then clears the query', () => {
    const onCreate = vi.fn();
    render(<SearchablePicker options={people(3)} selected={[]} onSelect={() => {}} onCreate={onCreate} />);
    type('  Zoe Neri ');
    expect(rowLabels()).toEqual(['Crea “Zoe Neri”']);
    press('Enter');
    expect(onCreate).toHaveBeenCalledWith('Zoe Neri');
    expect((search() as HTMLInputElement).value).toBe('');
  });

  it('offers creation below the matches when no label is equal', () => {
    const onCreate = vi.fn();
    const onSelect = vi.fn();
    render(<SearchablePicker options={people(7)} selected={[]} onSelect={onSelect} onCreate={onCreate} />);
    type('an');
    expect(rowLabels()).toEqual(['Anna', 'Franco', 'Crea “an”']);
    // Enter prefers the highlighted match to creating.
    press('Enter');
    expect(onSelect).toHaveBeenLastCalledWith('p0');
    fireEvent.click(screen.getByRole('button', { name: 'Crea “an”' }));
    expect(onCreate).toHaveBeenCalledWith('an');
  });

  it('highlights only while a query is typed; arrows stay within the list and hover moves the highlight', () => {
    const onSelect = vi.fn();
    render(<SearchablePicker options={people(7)} selected={[]} onSelect={onSelect} />);
    const highlighted = () => document.querySelector('.highlighted')?.textContent ?? null;
    press('ArrowDown');
    expect(highlighted()).toBeNull();
    // Enter with nothing highlighted chooses nothing.
    press('Enter');
    expect(onSelect).not.toHaveBeenCalled();

    type('a'); // Anna, Carla, Dario, Elena, Franco, Giulia — ordered by where the "a" sits
    const shown = rowLabels();
    expect(highlighted()).toBe(shown[0]);
    press('ArrowUp');
    expect(highlighted()).toBe(shown[0]);
    for (let i = 0; i < 10; i++) press('ArrowDown');
    expect(highlighted()).toBe(shown.at(-1));
    fireEvent.mouseMove(screen.getByRole('button', { name: shown[1] }));
    expect(highlighted()).toBe(shown[1]);
    press('Enter');
    expect(onSelect).toHaveBeenCalledWith(people(7).find((p) => p.label === shown[1])?.id);
    // Typing starts over from the top.
    type('ar');
    expect(highlighted()).toBe(rowLabels()[0]);
  });

  it('puts the none row first without a query, checked when nothing is selected, reporting null', () => {
    const onSelect = vi.fn();
    const { rerender } = render(<SearchablePicker options={people(7)} selected={[]} onSelect={onSelect} allowNone />);
    const none = screen.getByRole('button', { name: 'Nessuno' });
    expect(rowLabels()[0]).toBe('Nessuno✓');
    fireEvent.click(none);
    expect(onSelect).toHaveBeenCalledWith(null);

    rerender(<SearchablePicker options={people(7)} selected={['p1']} onSelect={onSelect} allowNone noneLabel="Nessuna" />);
    expect(rowLabels()[0]).toBe('Nessuna');
    expect(screen.getByRole('button', { name: /Bruno/ }).getAttribute('aria-pressed')).toBe('true');

    type('b');
    expect(screen.queryByRole('button', { name: 'Nessuna' })).toBeNull();
  });

  it('says "Nessun risultato" when nothing matches and nothing can be created', () => {
    render(<SearchablePicker options={people(7)} selected={[]} onSelect={() => {}} />);
    type('xyz');
    expect(screen.queryAllByRole('button')).toHaveLength(0);
    expect(screen.getByText('Nessun risultato')).toBeTruthy();
  });
});
