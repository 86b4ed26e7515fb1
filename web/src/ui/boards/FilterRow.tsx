// One filter: field, operator, value and its remove button. Changing the field starts the
// condition afresh, since operators and values belong to a kind.
import { X } from 'lucide-react';
import { useCallback } from 'react';
import type { FilterCondition } from '../../core/model/types';
import { OPERATORS_BY_KIND, operatorLabel, operatorTakesValue, type FieldDef } from '../../core/query';
import { FilterValue } from './FilterValue';
import './FilterRow.css';

export interface FilterRowProps {
  filter: FilterCondition;
  /** The fields a filter can use, in field order. */
  fields: readonly FieldDef[];
  onField: (key: string) => void;
  onOperator: (op: string) => void;
  onValue: (value: string) => void;
  onRemove: () => void;
  /** Takes the focus when shown: a row just added. */
  focusOnMount?: boolean;
}

export function FilterRow({ filter, fields, onField, onOperator, onValue, onRemove, focusOnMount }: FilterRowProps) {
  const field = fields.find((candidate) => candidate.key === filter.field);
  const operators: readonly string[] = field ? OPERATORS_BY_KIND[field.kind] : [];
  const focusField = useCallback(
    (select: HTMLSelectElement | null) => {
      if (select && focusOnMount) select.focus();
    },
    [focusOnMount],
  );

  return (
    <div className="filter-row" role="group" aria-label={field ? `Filtro su ${field.label}` : 'Filtro'}>
      <select
        ref={focusField}
        className="field filter-row-field"
        aria-label="Campo"
        value={filter.field}
        onChange={(event) => onField(event.target.value)}
      >
        {!field && (
          <option value={filter.field} disabled>
            Campo eliminato
          </option>
        )}
        {fields.map((candidate) => (
          <option key={candidate.key} value={candidate.key}>
            {candidate.label || 'Senza nome'}
          </option>
        ))}
      </select>
      <select
        className="field filter-row-operator"
        aria-label="Condizione"
        value={filter.op}
        disabled={!field}
        onChange={(event) => onOperator(event.target.value)}
      >
        {!operators.includes(filter.op) && <option value={filter.op}>{operatorLabel(filter.op)}</option>}
        {operators.map((op) => (
          <option key={op} value={op}>
            {operatorLabel(op)}
          </option>
        ))}
      </select>
      <div className="filter-row-value">
        {field && operatorTakesValue(filter.op) && <FilterValue filter={filter} field={field} onChange={onValue} />}
      </div>
      <button type="button" className="icon-btn" aria-label="Rimuovi filtro" title="Rimuovi filtro" onClick={onRemove}>
        <X size={14} />
      </button>
    </div>
  );
}
