// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cardWorld } from './cardFixture';
import { FieldValueView } from './FieldValueView';

afterEach(cleanup);

const { fields, card } = cardWorld();
const field = (key: string) => {
  const found = fields.find((candidate) => candidate.key === key);
  if (!found) throw new Error(key);
  return found;
};
const show = (key: string, value?: unknown, placeholder?: string) =>
  render(<FieldValueView card={card} field={field(key)} value={value} placeholder={placeholder} />).container;

describe('FieldValueView', () => {
  it.each([
    ['owner', undefined, 'ARAda Rossi'],
    ['owner', 'u-gone', ''],
    ['type', undefined, '🐞Bug'],
    ['points', undefined, '5'],
    ['epic', undefined, 'Nuovo checkout'],
    ['checklist', undefined, '50%'],
    ['status', 'unknown', ''],
    ['tags', ['o2', 'gone', 'o1'], 'DocAnalisi'],
    ['p:p3', 'o9', 'Pilota'],
    ['startDate', '2024-03-05', '5 mar 2024'],
    ['startDate', 'presto', 'presto'],
    ['createdAt', new Date(2025, 11, 14, 10).getTime(), '14 dic 2025'],
    ['p:p1', 'Testo libero', 'Testo libero'],
  ])('shows %s = %j as “%s”', (key, value, text) => {
    expect(show(key, value).textContent).toBe(text);
  });

  it('shows the placeholder for an empty value, and a check box even when empty', () => {
    expect(show('p:p1', '', 'Vuoto').textContent).toBe('Vuoto');
    expect(show('p:p1', null).textContent).toBe('');
    const box = render(
      <FieldValueView card={card} field={{ key: 'p:x', label: 'Fatto', kind: 'checkbox', groupable: false }} value={null} />,
    ).getByRole('checkbox', { name: 'Fatto' });
    expect(box.getAttribute('aria-checked')).toBe('false');
  });

  it('links a web address without its scheme, opening apart from the row around it', () => {
    const onRow = vi.fn();
    const { getByRole } = render(
      <div onClick={onRow}>
        <FieldValueView card={card} field={field('p:p2')} />
      </div>,
    );
    const link = getByRole('link');
    expect(link.textContent).toBe('acme.example/pay');
    expect(link.getAttribute('href')).toBe('https://acme.example/pay');
    expect(link.getAttribute('target')).toBe('_blank');
    fireEvent.click(link);
    expect(onRow).not.toHaveBeenCalled();
  });

  it.each([
    ['www.acme.example', 'https://www.acme.example'],
    ['localhost:8080/x', 'https://localhost:8080/x'],
    ['mailto:ada@acme.example', 'mailto:ada@acme.example'],
    ['javascript:alert(1)', null],
  ])('opens the address %s as %s', (value, href) => {
    const container = show('p:p2', value);
    expect(container.querySelector('a')?.getAttribute('href') ?? null).toBe(href);
    expect(container.textContent).toBe(value);
  });
});
