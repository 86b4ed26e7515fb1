// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { InlineField } from './InlineField';

afterEach(cleanup);

function Field({
  initial = '',
  multiline,
  onEnter,
  autoFocus,
  onText = () => {},
}: {
  initial?: string;
  multiline?: boolean;
  onEnter?: () => void;
  autoFocus?: boolean;
  onText?: (text: string) => void;
}) {
  const [text, setText] = useState(initial);
  return (
    <InlineField
      value={text}
      onChange={(next) => {
        onText(next);
        setText(next);
      }}
      multiline={multiline}
      onEnter={onEnter}
      autoFocus={autoFocus}
      ariaLabel="Titolo"
      placeholder="Titolo"
    />
  );
}

const field = () => screen.getByLabelText<HTMLTextAreaElement>('Titolo');

describe('InlineField', () => {
  it('pastes several lines as one, at the caret', () => {
    const onText = vi.fn();
    render(<Field initial="Nota: " onText={onText} />);
    field().setSelectionRange(6, 6);
    fireEvent.paste(field(), { clipboardData: { getData: () => 'Riga uno\r\nRiga due\n' } });
    expect(field().value).toBe('Nota: Riga uno Riga due');
    expect(onText).toHaveBeenLastCalledWith('Nota: Riga uno Riga due');
    expect(field().selectionStart).toBe(23);
  });

  it.each([
    ['single-line drops line breaks from any change', false, 'Riga uno\nRiga due', 'Riga uno Riga due'],
    ['multi-line keeps them', true, 'Riga uno\nRiga due', 'Riga uno\nRiga due'],
  ])('%s', (_name, multiline, typed, expected) => {
    render(<Field multiline={multiline} />);
    fireEvent.change(field(), { target: { value: typed } });
    expect(field().value).toBe(expected);
  });

  it('loses the focus on Escape and keeps the text typed so far', () => {
    render(<Field initial="Bozza" />);
    field().focus();
    fireEvent.change(field(), { target: { value: 'Bozza rivista' } });
    fireEvent.keyDown(field(), { key: 'Escape' });
    expect(document.activeElement).not.toBe(field());
    expect(field().value).toBe('Bozza rivista');
  });

  it('calls onEnter on Enter without inserting anything, or else loses the focus', () => {
    const onEnter = vi.fn();
    const { unmount } = render(<Field initial="Fatto" onEnter={onEnter} />);
    field().focus();
    expect(fireEvent.keyDown(field(), { key: 'Enter' })).toBe(false);
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect(document.activeElement).toBe(field());
    unmount();

    render(<Field initial="Fatto" />);
    field().focus();
    expect(fireEvent.keyDown(field(), { key: 'Enter' })).toBe(false);
    expect(document.activeElement).not.toBe(field());
  });

  it('lets Enter through in multi-line mode', () => {
    const onEnter = vi.fn();
    render(<Field multiline onEnter={onEnter} />);
    expect(fireEvent.keyDown(field(), { key: 'Enter' })).toBe(true);
    expect(onEnter).not.toHaveBeenCalled();
  });

  it('takes the focus with its whole text selected when asked to', () => {
    render(<Field initial="Sprint 12" autoFocus />);
    expect(document.activeElement).toBe(field());
    expect([field().selectionStart, field().selectionEnd]).toEqual([0, 9]);
  });
});
