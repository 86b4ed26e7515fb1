// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { IconButton } from './IconButton';

afterEach(cleanup);

describe('IconButton', () => {
  it('is a square of the given size with the icon at 0.6 of it, or the placeholder', () => {
    const { rerender } = render(<IconButton value="🚀" onChange={() => {}} size={40} />);
    const button = screen.getByRole('button', { name: 'Cambia icona' });
    expect(button.style.width).toBe('40px');
    expect(button.style.height).toBe('40px');
    expect(button.style.fontSize).toBe('24px');
    expect(button.getAttribute('title')).toBe('Cambia icona');
    rerender(<IconButton value="" onChange={() => {}} />);
    expect(button.style.width).toBe('30px');
    expect(button.textContent).toBe('＋');
  });

  it('picks from the emoji popover and closes it', () => {
    const onChange = vi.fn();
    render(<IconButton value="" onChange={onChange} />);
    const button = screen.getByRole('button', { name: 'Cambia icona' });
    button.focus();
    fireEvent.click(button);
    // The keyboard starts on the grid and comes back to the button afterwards.
    expect(document.activeElement?.textContent).toBe('📋');
    expect(screen.queryByText('Rimuovi icona')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '💡' }));
    expect(onChange).toHaveBeenCalledWith('💡');
    expect(screen.queryByRole('button', { name: '💡' })).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it('with clearing allowed, "Rimuovi icona" reports an empty text and closes', () => {
    const onChange = vi.fn();
    render(<IconButton value="💡" onChange={onChange} allowClear />);
    fireEvent.click(screen.getByRole('button', { name: 'Cambia icona' }));
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi icona' }));
    expect(onChange).toHaveBeenCalledWith('');
    expect(screen.queryByRole('button', { name: 'Rimuovi icona' })).toBeNull();
  });
});
