// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { emptyDocument } from '../core/model/document';
import { AppStore } from '../core/store/store';
import { makeBoard } from '../core/testing/fixtures';
import { useData } from './useStore';

describe('useData', () => {
  it('re-renders a component only when its selection changes', () => {
    const store = new AppStore();
    store.set({ data: { ...emptyDocument(), boards: [makeBoard({ id: 'b1', title: 'Uno' })] } });
    let renders = 0;
    function Title() {
      renders += 1;
      const title = useData((d) => d.boards[0]?.title, store);
      return <span>{title}</span>;
    }
    const view = render(<Title />);
    expect(view.container.textContent).toBe('Uno');
    act(() => store.update('Tema', (d) => void (d.settings.theme = 'dark')));
    expect(renders).toBe(1);
    act(() => store.update('Rinomina board', (d) => void (d.boards[0]!.title = 'Due')));
    expect(view.container.textContent).toBe('Due');
    expect(renders).toBe(2);
  });
});
