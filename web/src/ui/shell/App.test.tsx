// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { AppStore } from '../../core/store/store';
import { App } from './App';

afterEach(cleanup);

it('shows a blank splash until loading ends, then the application', () => {
  const store = new AppStore();
  const { container } = render(<App store={store} />);
  const splash = container.firstElementChild;
  expect(splash?.className).toBe('splash');
  expect(splash?.hasAttribute('data-drag-region')).toBe(true);
  expect(splash?.childNodes).toHaveLength(0);
  act(() => store.set({ ready: true }));
  expect(screen.getByRole('navigation', { name: 'Barra laterale' })).toBeTruthy();
});

it('shows only the load-error splash, with the error text, when the stored data cannot be read', async () => {
  const store = new AppStore();
  await store.init({
    slot: null,
    parse: () => {
      throw new SyntaxError('Unexpected token r in JSON at position 1');
    },
  });
  const { container } = render(<App store={store} />);
  expect(screen.getByRole('heading').textContent).toBe('Impossibile leggere i dati');
  expect(container.querySelector('p')?.textContent).toBe(
    "Il file dei dati esiste ma non è leggibile. Non è stato modificato nulla: puoi ripristinare un backup dalla cartella “backups” accanto al file.",
  );
  expect(container.querySelector('pre')?.textContent).toBe('Unexpected token r in JSON at position 1');
  expect(container.firstElementChild?.hasAttribute('data-drag-region')).toBe(true);
  expect(screen.queryByText('Vorlin')).toBeNull();
});
