import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Todo, TodoList } from '../model/types';
import { store } from '../store/store';
import { makeTodo, resetStore } from '../testing/fixtures';
import { requestCelebration } from './celebration';
import {
  addTodo,
  addTodoList,
  deleteTodo,
  deleteTodoList,
  editTodo,
  editTodoList,
  reorderTodos,
} from './todos';

vi.mock('./celebration', () => ({ requestCelebration: vi.fn() }));

const NOW = new Date(2025, 2, 5, 10, 30);
const T = NOW.getTime();


function makeList(fields: Partial<TodoList> & { id: string }): TodoList {
  return { name: fields.id, icon: '📌', color: 'sky', order: 0, createdAt: 0, ...fields };
}

const todoOf = (id: string) => store.data.todos.find((todo) => todo.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  vi.mocked(requestCelebration).mockClear();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addTodo', () => {
  it.each([
    ['no todos', [], -1],
    ['only positive orders', [3, 5], -1],
    ['a negative order', [-4, 2], -5],
    ['fractional orders', [-0.5], -1.5],
  ])('sorts first with %s', (_case, orders, expected) => {
    resetStore({ todos: orders.map((order, index) => makeTodo({ id: `t${index}`, order })) });
    const id = addTodo({ title: 'Nuovo' });
    expect(todoOf(id)?.order).toBe(expected);
  });

  it('appends an open Inbox todo with the given fields over the defaults', () => {
    resetStore();
    const id = addTodo({ title: 'Chiamare Anna', myDay: '2025-03-05', cardId: 'c1' });
    expect(id).toMatch(/^t/);
    expect(todoOf(id)).toEqual({
      id,
      title: 'Chiamare Anna',
      listId: null,
      notes: '',
      done: false,
      doneAt: null,
      dueDate: null,
      myDay: '2025-03-05',
      priority: null,
      order: -1,
      createdAt: T,
      cardId: 'c1',
      noteId: null,
      subtasks: [],
    });
    expect(labels()).toEqual(['Nuovo todo']);
  });

  it('stamps doneAt on a todo created already done', () => {
    resetStore();
    const id = addTodo({ title: 'Fatto', done: true });
    expect(todoOf(id)?.doneAt).toBe(T);
  });
});

describe('editTodo', () => {
  it.each<[string, Partial<Todo>, Partial<Todo>, Todo['doneAt'], boolean]>([
    ['ticking an open todo stamps doneAt and celebrates', { done: false }, { done: true }, T, true],
    ['unticking clears doneAt, no celebration', { done: true, doneAt: 5 }, { done: false }, null, false],
    ['ticking a done todo again keeps doneAt, no celebration', { done: true, doneAt: 5 }, { done: true }, 5, false],
    ['a change without done leaves doneAt alone', { done: true, doneAt: 5 }, { title: 'x' }, 5, false],
  ])('%s', (_case, start, changes, doneAt, celebrates) => {
    resetStore({ todos: [makeTodo({ id: 't1', ...start })] });
    editTodo('t1', changes);
    expect(todoOf('t1')?.doneAt).toBe(doneAt);
    expect(vi.mocked(requestCelebration).mock.calls).toEqual(celebrates ? [['todo']] : []);
  });

  it('records a step per change unless coalescing, whose key names the fields', () => {
    resetStore({ todos: [makeTodo({ id: 't1' })] });
    editTodo('t1', { priority: 'high' });
    editTodo('t1', { priority: 'low' });
    expect(labels()).toEqual(['Modifica todo', 'Modifica todo']);
    expect(store.getState().lastCoalesce).toBeNull();

    editTodo('t1', { title: 'A', notes: 'n' }, true);
    editTodo('t1', { title: 'Ab', notes: 'n' }, true);
    expect(labels()).toHaveLength(3);
    expect(store.getState().lastCoalesce?.key).toBe('todo:t1:title,notes');
  });

  it('does nothing for a missing todo', () => {
    resetStore({ todos: [] });
    editTodo('nope', { done: true });
    expect(labels()).toEqual([]);
    expect(requestCelebration).not.toHaveBeenCalled();
  });
});

describe('deleteTodo', () => {
  it('removes it and offers undo', () => {
    resetStore({ todos: [makeTodo({ id: 't1' }), makeTodo({ id: 't2' })] });
    const before = store.data;
    deleteTodo('t1');
    expect(store.data.todos.map((todo) => todo.id)).toEqual(['t2']);
    expect(labels()).toEqual(['Elimina todo']);
    const toast = store.getState().toasts.at(-1);
    expect(toast).toMatchObject({ text: 'Todo eliminato.', actionLabel: 'Annulla' });
    toast?.action?.();
    expect(store.data).toBe(before);
  });

  it('shows no toast for a missing todo', () => {
    resetStore({ todos: [] });
    deleteTodo('nope');
    expect(store.getState().toasts).toEqual([]);
    expect(labels()).toEqual([]);
  });
});

describe('reorderTodos', () => {
  it('numbers the listed todos from 0 and leaves the others', () => {
    resetStore({
      todos: [makeTodo({ id: 'a', order: 7 }), makeTodo({ id: 'b', order: 8 }), makeTodo({ id: 'c', order: -3 })],
    });
    reorderTodos(['b', 'gone', 'a']);
    expect(store.data.todos.map((todo) => [todo.id, todo.order])).toEqual([
      ['a', 2],
      ['b', 0],
      ['c', -3],
    ]);
    expect(labels()).toEqual(['Riordina todo']);
  });
});

describe('todo lists', () => {
  it('adds a list after the existing ones', () => {
    resetStore({ todoLists: [makeList({ id: 'tl1' }), makeList({ id: 'tl2', order: 1 })] });
    const id = addTodoList({ icon: '🏠' });
    expect(id).toMatch(/^tl/);
    expect(store.data.todoLists.find((list) => list.id === id)).toMatchObject({
      id,
      name: 'Nuova lista',
      icon: '🏠',
      order: 2,
      createdAt: T,
    });
    expect(labels()).toEqual(['Nuova lista']);
  });

  it('coalesces edits of one list', () => {
    resetStore({ todoLists: [makeList({ id: 'tl1' })] });
    editTodoList('tl1', { name: 'C' });
    editTodoList('tl1', { name: 'Casa' });
    expect(store.data.todoLists[0]?.name).toBe('Casa');
    expect(labels()).toEqual(['Modifica lista']);
    expect(store.getState().lastCoalesce?.key).toBe('tl:tl1');
  });

  it('deleting a list moves its todos to the Inbox', () => {
    resetStore({
      todoLists: [makeList({ id: 'tl1' }), makeList({ id: 'tl2' })],
      todos: [makeTodo({ id: 'a', listId: 'tl1' }), makeTodo({ id: 'b', listId: 'tl2' })],
    });
    deleteTodoList('tl1');
    expect(store.data.todoLists.map((list) => list.id)).toEqual(['tl2']);
    expect(store.data.todos.map((todo) => todo.listId)).toEqual([null, 'tl2']);
    expect(labels()).toEqual(['Elimina lista']);
  });
});
