import { Plus } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { fuzzyScore } from '../../core/helpers';
import { Chip } from './Chip';
import './SearchablePicker.css';

export interface PickerOption {
  id: string;
  label: string;
  tone?: string | null;
  icon?: ReactNode;
  hint?: string;
}

export interface SearchablePickerProps {
  options: readonly PickerOption[];
  selected: readonly string[];
  /** A chosen option's id, or null for the none row. The owner decides whether to close. */
  onSelect: (id: string | null) => void;
  multi?: boolean;
  onCreate?: (label: string) => void;
  placeholder?: string;
  /** Draws an option in place of its icon and label; the hint and the check mark stay. */
  renderOption?: (option: PickerOption) => ReactNode;
  allowNone?: boolean;
  noneLabel?: string;
}

const TICK = (
  <span className="searchable-picker-check" aria-hidden="true">
    ✓
  </span>
);

/** Beyond this many options the list gets a search field even without creation. */
const SEARCH_THRESHOLD = 6;

/** The options matching the query, best first, equal scores in their given order; all without a query. */
export function filterOptions<T extends { label: string }>(options: readonly T[], query: string): T[] {
  if (!query.trim()) return [...options];
  return options
    .map((option) => ({ option, score: fuzzyScore(query, option.label) }))
    .filter((entry) => entry.score > 0)
    .sort((a, b) => b.score - a.score)
    .map((entry) => entry.option);
}

export function SearchablePicker({
  options,
  selected,
  onSelect,
  multi = false,
  onCreate,
  placeholder = 'Cerca…',
  renderOption,
  allowNone = false,
  noneLabel = 'Nessuno',
}: SearchablePickerProps) {
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const scrollToHighlight = useRef(false);

  const trimmed = query.trim();
  const typing = trimmed !== '';
  const shown = useMemo(() => filterOptions(options, query), [options, query]);
  const folded = trimmed.toLowerCase();
  const canCreate =
    onCreate !== undefined && typing && !options.some((option) => option.label.trim().toLowerCase() === folded);
  const showSearch = options.length > SEARCH_THRESHOLD || onCreate !== undefined;
  const showNone = allowNone && !typing;
  // The highlight exists only while a query is typed; the list may have shrunk under it.
  const highlighted = typing && shown.length > 0 ? Math.min(highlight, shown.length - 1) : -1;

  useEffect(() => {
    input.current?.focus({ preventScroll: true });
  }, []);

  useEffect(() => {
    if (!scrollToHighlight.current) return;
    scrollToHighlight.current = false;
    list.current?.querySelector('.searchable-picker-row.highlighted')?.scrollIntoView?.({ block: 'nearest' });
  }, [highlighted]);

  const create = () => {
    onCreate?.(trimmed);
    setQuery('');
    setHighlight(0);
  };

  const onSearchKey = (event: KeyboardEvent<HTMLInputElement>) => {
    const current = Math.min(highlight, Math.max(0, shown.length - 1));
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = event.key === 'ArrowDown' ? Math.min(current + 1, Math.max(0, shown.length - 1)) : Math.max(0, current - 1);
      scrollToHighlight.current = next !== current;
      setHighlight(next);
    } else if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
      event.preventDefault();
      if (highlighted >= 0) onSelect(shown[highlighted].id);
      else if (canCreate) create();
    }
  };

  // A row that has the focus (reached with Tab, or in a list without a search field) hands it on with the arrows.
  const onRowKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    const rows = Array.from(list.current?.querySelectorAll<HTMLButtonElement>('button.searchable-picker-row') ?? []);
    const at = rows.indexOf(event.target as HTMLButtonElement);
    if (at < 0) return;
    event.preventDefault();
    const next = event.key === 'ArrowDown' ? at + 1 : at - 1;
    if (next >= 0 && next < rows.length) rows[next].focus();
    else if (next < 0) input.current?.focus();
  };

  const isSelected = (id: string) => selected.includes(id);

  return (
    <div className="searchable-picker">
      {showSearch && (
        <div className="searchable-picker-search">
          <input
            ref={input}
            data-autofocus=""
            className="field"
            type="text"
            value={query}
            placeholder={onCreate ? 'Cerca o crea…' : placeholder}
            aria-label={onCreate ? 'Cerca o crea' : placeholder.replace(/…$/, '')}
            autoComplete="off"
            spellCheck={false}
            onChange={(event) => {
              setQuery(event.target.value);
              setHighlight(0);
            }}
            onKeyDown={onSearchKey}
          />
        </div>
      )}
      <div className="searchable-picker-list" ref={list} onKeyDown={onRowKey}>
        {showNone && (
          <button type="button" className="searchable-picker-row" aria-pressed={!multi && selected.length === 0} onClick={() => onSelect(null)}>
            <span className="searchable-picker-main faint">{noneLabel}</span>
            {!multi && selected.length === 0 && TICK}
          </button>
        )}
        {shown.map((option, index) => (
          <button
            key={option.id}
            type="button"
            className={`searchable-picker-row${index === highlighted ? ' highlighted' : ''}`}
            aria-pressed={isSelected(option.id)}
            onMouseMove={() => {
              if (index !== highlight) setHighlight(index);
            }}
            onClick={() => onSelect(option.id)}
          >
            <span className="searchable-picker-main">
              {renderOption ? (
                renderOption(option)
              ) : (
                <>
                  {option.icon != null && <span className="searchable-picker-icon">{option.icon}</span>}
                  {option.tone ? (
                    <Chip tone={option.tone} label={option.label} />
                  ) : (
                    <span className="searchable-picker-label">{option.label}</span>
                  )}
                </>
              )}
            </span>
            {option.hint && <span className="searchable-picker-hint">{option.hint}</span>}
            {isSelected(option.id) && TICK}
          </button>
        ))}
        {canCreate && (
          <button type="button" className="searchable-picker-row searchable-picker-create" onClick={create}>
            <span className="searchable-picker-main">
              <span className="searchable-picker-icon">
                <Plus aria-hidden="true" />
              </span>
              <span className="searchable-picker-label">{`Crea “${trimmed}”`}</span>
            </span>
          </button>
        )}
        {shown.length === 0 && !canCreate && <div className="searchable-picker-empty faint">Nessun risultato</div>}
      </div>
    </div>
  );
}
