// People the user works with, the user included.
import { newId } from '../helpers/ids';
import { randomTone } from '../helpers/palette';
import type { Id, Person } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';

/**
 * At most one person is the user. Only true flags are cleared, so people without the flag are
 * left untouched.
 */
function clearMe(people: Person[]): void {
  for (const person of people) if (person.isMe === true) person.isMe = false;
}

export function addPerson(fields: Partial<Person> & { name: string }): Id {
  const id = newId(ID_PREFIX.person);
  const now = Date.now();
  store.update(`Nuova persona “${fields.name}”`, (draft) => {
    if (fields.isMe === true) clearMe(draft.people);
    // The id goes last: the record must carry the id this function returns.
    draft.people.push({ role: '', email: '', color: randomTone(), createdAt: now, ...fields, id });
  });
  return id;
}

export function editPerson(id: Id, changes: Partial<Person>): void {
  store.update(
    'Modifica persona',
    (draft) => {
      const person = draft.people.find((candidate) => candidate.id === id);
      if (!person) return;
      if (changes.isMe === true) clearMe(draft.people);
      Object.assign(person, changes, { id });
    },
    { coalesce: `person:${id}` },
  );
}

export function deletePerson(id: Id): void {
  store.update('Elimina persona', (draft) => {
    const index = draft.people.findIndex((person) => person.id === id);
    if (index < 0) return;
    draft.people.splice(index, 1);
    for (const card of draft.cards) if (card.ownerId === id) card.ownerId = null;
    for (const workstream of draft.workstreams) if (workstream.ownerId === id) workstream.ownerId = null;
    for (const roadmap of draft.roadmaps) {
      for (const initiative of roadmap.items) if (initiative.ownerId === id) initiative.ownerId = null;
    }
    for (const note of draft.notes) {
      // Stored notes may hold null participants; that is kept as it is.
      if (Array.isArray(note.participants) && note.participants.includes(id)) {
        note.participants = note.participants.filter((participant) => participant !== id);
      }
    }
  });
}
