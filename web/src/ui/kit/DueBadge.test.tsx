// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DueBadge } from './DueBadge';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2025, 2, 12, 10, 0));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('DueBadge', () => {
  it('shows nothing without a day', () => {
    const { container } = render(<DueBadge day={null} />);
    expect(container.innerHTML).toBe('');
  });

  it.each([
    ['2025-03-11', false, 'Ieri', 'due-overdue'],
    ['2025-03-12', false, 'Oggi', 'due-today'],
    ['2025-03-11', true, 'Ieri', 'due-none'],
  ])('%s done=%s reads %s styled %s, with the raw day as tooltip', (day, done, label, style) => {
    render(<DueBadge day={day} done={done} />);
    const badge = screen.getByText(label);
    expect(badge.classList.contains(style)).toBe(true);
    expect(badge.getAttribute('title')).toBe(day);
  });
});
