import type { Board } from '../../core/model/types';
import { store } from '../../core/store/store';
import { useStore } from '../useStore';
import { NavItem } from './NavItem';

export function BoardItem({ board, count, indent }: { board: Board; count: number; indent?: boolean }) {
  const active = useStore((s) => s.route.page === 'board' && s.route.boardId === board.id);
  return (
    <NavItem
      icon={board.icon || '📋'}
      label={board.title || 'Senza titolo'}
      count={count}
      active={active}
      indent={indent}
      onOpen={() => store.navigate({ page: 'board', boardId: board.id })}
    />
  );
}
