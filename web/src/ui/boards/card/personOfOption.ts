// Tiles and cells show people through the field's options, which come from the document's people,
// so that a tile depends on its props alone and never subscribes to the store.
import type { Person } from '../../../core/model/types';
import type { FieldOption } from '../../../core/query';

const people = new WeakMap<FieldOption, Person>();

/** The person an option of a person field stands for, shaped for the avatar. */
export function personOfOption(option: FieldOption): Person {
  let person = people.get(option);
  if (!person) {
    person = { id: option.id, name: option.label, color: option.color, role: '', email: '', createdAt: 0 };
    people.set(option, person);
  }
  return person;
}
