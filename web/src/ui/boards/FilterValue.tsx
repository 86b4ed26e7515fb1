// The value part of one filter row, by field kind: a choice among the options, ticked or not for
// a check box, or a date, number or text input. Filter values are texts; none means "not chosen".
import type { FilterCondition } from '../../core/model/types';
import { NO_GROUP, type FieldDef } from '../../core/query';
import './FilterValue.css';

export interface FilterValueProps {
  filter: FilterCondition;
  field: FieldDef;
  onChange: (value: string) => void;
}

function inputType(field: FieldDef): 'date' | 'number' | 'text' {
  if (field.kind === 'date' || field.kind === 'timestamp') return 'date';
  if (field.kind === 'number') return 'number';
  return 'text';
}

export function FilterValue({ filter, field, onChange }: FilterValueProps) {
  const first = Array.isArray(filter.values) && filter.values.length > 0 ? String(filter.values[0]) : '';

  if (field.kind === 'checkbox') {
    return (
      <select
        className="field filter-value"
        aria-label="Valore"
        value={first === 'false' ? 'false' : 'true'}
        onChange={(event) => onChange(event.target.value)}
      >
        <option value="true">spuntato</option>
        <option value="false">non spuntato</option>
      </select>
    );
  }

  if (field.options && field.kind !== 'date') {
    const known = first === '' || first === NO_GROUP || field.options.some((option) => option.id === first);
    return (
      <select className="field filter-value" aria-label="Valore" value={first} onChange={(event) => onChange(event.target.value)}>
        <option value="">— scegli —</option>
        {field.kind !== 'multi' && <option value={NO_GROUP}>(vuoto)</option>}
        {/* A value whose option was deleted stays visible rather than silently changing. */}
        {!known && (
          <option value={first} disabled>
            Opzione eliminata
          </option>
        )}
        {field.options.map((option) => (
          <option key={option.id} value={option.id}>
            {option.icon ? `${option.icon} ` : ''}
            {option.label || 'Senza nome'}
          </option>
        ))}
      </select>
    );
  }

  const type = inputType(field);
  // Uncontrolled: a number being typed ("-", "1.") reads as no value for a moment, and a
  // controlled field would wipe what the user typed.
  return (
    <input
      key={`${filter.id}:${field.key}:${type}`}
      className="field filter-value"
      aria-label="Valore"
      type={type}
      step={type === 'number' ? 'any' : undefined}
      placeholder={type === 'text' ? 'Valore' : undefined}
      defaultValue={first}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}
