// Todos and todo lists.
import { newId } from '../helpers/ids';
import { todoDefaults } from '../model/document';
import { randomTone } from '../helpers/palette';
import type { Id, Todo, TodoList } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { removeWhere, undoToast } from './common';
import { requestCelebration } from './celebration';

export function addTodo(fields: Partial<Todo> & { title: string }): Id {
  const id = newId(ID_PREFIX.todo);
  const now = Date.now();
  store.update('Nuovo todo', (draft) => {
    // Below every existing todo, so a new one sorts first in every list.
    let lowest = 0;
    for (const todo of draft.todos) if (todo.order < lowest) lowest = todo.order;
    draft.todos.push({
      ...todoDefaults(now),
      // A todo made already done keeps the rule that a done todo carries its completion time.
      doneAt: fields.done === true ? now : null,
      order: lowest - 1,
      ...fields,
      id,
    });
  });
  return id;
}

export function editTodo(id: Id, changes: Partial<Todo>, coalesce = false): void {
  const now = Date.now();
  let becameDone = false;
  store.update(
    'Modifica todo',
    (draft) => {
      const todo = draft.todos.find((item) => item.id === id);
      if (!todo) return;
      const wasDone = todo.done;
      becameDone = changes.done === true && !wasDone;
      Object.assign(todo, changes);
      if ('done' in changes) {
        // Ticking an already ticked todo again keeps the moment it was really finished.
        if (!todo.done) todo.doneAt = null;
        else if (!wasDone || todo.doneAt == null) todo.doneAt = now;
      }
    },
    coalesce ? { coalesce: `todo:${id}:${Object.keys(changes).join(',')}` } : {},
  );
  if (becameDone) requestCelebration('todo');
}

export function deleteTodo(id: Id): void {
  if (!store.data.todos.some((todo) => todo.id === id)) return;
  store.update('Elimina todo', (draft) => {
    removeWhere(draft.todos, (todo) => todo.id === id);
  });
  undoToast('Todo eliminato.');
}

export function reorderTodos(ids: Id[]): void {
  store.update('Riordina todo', (draft) => {
    const byId = new Map(draft.todos.map((todo) => [todo.id, todo]));
    ids.forEach((id, index) => {
      const todo = byId.get(id);
      if (todo) todo.order = index;
    });
  });
}

export function addTodoList(fields: Partial<TodoList> = {}): Id {
  const id = newId(ID_PREFIX.todoList);
  const now = Date.now();
  const color = randomTone();
  store.update('Nuova lista', (draft) => {
    draft.todoLists.push({
      name: 'Nuova lista',
      icon: '📌',
      color,
      order: draft.todoLists.length,
      createdAt: now,
      ...fields,
      id,
    });
  });
  return id;
}

export function editTodoList(id: Id, changes: Partial<TodoList>): void {
  store.update(
    'Modifica lista',
    (draft) => {
      const list = draft.todoLists.find((item) => item.id === id);
      if (list) Object.assign(list, changes);
    },
    { coalesce: `tl:${id}` },
  );
}

export function deleteTodoList(id: Id): void {
  store.update('Elimina lista', (draft) => {
    if (!draft.todoLists.some((list) => list.id === id)) return;
    removeWhere(draft.todoLists, (list) => list.id === id);
    for (const todo of draft.todos) if (todo.listId === id) todo.listId = null;
  });
}
