// The toolbar above a board view: search, filters, order, grouping, shown fields, the done
// toggle, the number of cards shown and the new-card actions. Only the view is written, through
// view edits that make no undo step; the search text belongs to the page.
import { ArrowUpDown, Columns3, Eye, EyeOff, Filter, LayoutTemplate, ListChecks, Plus, Search, X } from 'lucide-react';
import type { KeyboardEvent } from 'react';
import { joinClasses } from '../../core/helpers/ids';
import type { Board, BoardView } from '../../core/model/types';
import { editView } from '../../core/operations/boards';
import { groupingField, type FieldDef } from '../../core/query';
import { MenuItem } from '../kit/MenuItem';
import { MenuSection } from '../kit/MenuSection';
import { Popover } from '../kit/Popover';
import { usePopover } from '../kit/usePopover';
import { FilterEditor } from './FilterEditor';
import { GroupMenu } from './GroupMenu';
import { SortMenu } from './SortMenu';
import { addCardFromTemplate } from './templateCard';
import { VisibleFieldsMenu } from './VisibleFieldsMenu';
import './ViewToolbar.css';

export interface ViewToolbarProps {
  board: Board;
  view: BoardView;
  fields: readonly FieldDef[];
  search: string;
  onSearch: (text: string) => void;
  /** Cards that passed the filters and the search. */
  count: number;
  onNewCard: () => void;
}

function sortText(view: BoardView, fields: readonly FieldDef[]): string | null {
  if (view.sort.key === 'manual') return null;
  // A sort on a deleted field orders nothing any more: it reads as the manual order.
  const field = fields.find((candidate) => candidate.key === view.sort.key);
  return field ? `${field.label} ${view.sort.desc ? '↓' : '↑'}` : null;
}

export function ViewToolbar({ board, view, fields, search, onSearch, count, onNewCard }: ViewToolbarProps) {
  const filterPopover = usePopover();
  const sortPopover = usePopover();
  const groupPopover = usePopover();
  const fieldsPopover = usePopover();
  const templatePopover = usePopover();

  const calendar = view.type === 'calendar';
  const filterCount = Array.isArray(view.filters) ? view.filters.length : 0;
  const sorted = sortText(view, fields);
  const hideDone = view.hideDone === true;
  const templates = board.cardTemplates ?? [];

  const onSearchKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Escape' && search !== '') {
      // The Escape is spent on the text; it must not also close what holds the board.
      event.preventDefault();
      event.stopPropagation();
      onSearch('');
    }
  };
  const toggleHideDone = () =>
    editView(board.id, view.id, (draft) => {
      draft.hideDone = !(draft.hideDone === true);
    });

  return (
    <div className="view-toolbar">
      <label className="view-toolbar-search">
        <Search className="view-toolbar-search-icon" size={14} aria-hidden />
        <input
          className="field"
          type="text"
          value={search}
          placeholder="Cerca nelle card…"
          aria-label="Cerca nelle card"
          spellCheck={false}
          onChange={(event) => onSearch(event.target.value)}
          onKeyDown={onSearchKey}
        />
        {search !== '' && (
          <button
            type="button"
            className="icon-btn view-toolbar-search-clear"
            aria-label="Cancella ricerca"
            title="Cancella ricerca"
            onClick={() => onSearch('')}
          >
            <X size={13} />
          </button>
        )}
      </label>

      <button
        type="button"
        className={joinClasses('btn btn-ghost view-toolbar-button', filterCount > 0 && 'is-active')}
        aria-haspopup="dialog"
        aria-expanded={filterPopover.isOpen}
        aria-label={filterCount > 0 ? `Filtri: ${filterCount} attivi` : 'Filtri'}
        onClick={filterPopover.toggle}
      >
        <Filter size={14} aria-hidden />
        Filtri
        {filterCount > 0 && (
          <span className="view-toolbar-badge" aria-hidden>
            {filterCount}
          </span>
        )}
      </button>

      {!calendar && (
        <button
          type="button"
          className={joinClasses('btn btn-ghost view-toolbar-button', sorted !== null && 'is-active')}
          aria-haspopup="menu"
          aria-expanded={sortPopover.isOpen}
          onClick={sortPopover.toggle}
        >
          <ArrowUpDown size={14} aria-hidden />
          {sorted ?? 'Ordina'}
        </button>
      )}

      {view.type === 'kanban' && (
        <button
          type="button"
          className="btn btn-ghost view-toolbar-button"
          aria-haspopup="menu"
          aria-expanded={groupPopover.isOpen}
          onClick={groupPopover.toggle}
        >
          <Columns3 size={14} aria-hidden />
          Raggruppa: {groupingField(view, fields)?.label ?? 'Stato'}
        </button>
      )}

      {!calendar && (
        <button
          type="button"
          className="btn btn-ghost view-toolbar-button"
          aria-haspopup="menu"
          aria-expanded={fieldsPopover.isOpen}
          onClick={fieldsPopover.toggle}
        >
          <ListChecks size={14} aria-hidden />
          {view.type === 'table' ? 'Colonne' : 'Proprietà'}
        </button>
      )}

      <button
        type="button"
        className={joinClasses('btn btn-ghost view-toolbar-button', hideDone && 'is-active')}
        title="Nascondi card completate"
        aria-pressed={hideDone}
        onClick={toggleHideDone}
      >
        {hideDone ? <EyeOff size={14} aria-hidden /> : <Eye size={14} aria-hidden />}
        {hideDone ? 'Completate nascoste' : 'Mostra completate'}
      </button>

      <span className="view-toolbar-spacer" />

      <span className="view-toolbar-count faint" aria-live="polite">
        {count} card
      </span>

      <div className="view-toolbar-new">
        <button type="button" className="btn btn-primary" onClick={onNewCard}>
          <Plus size={14} aria-hidden />
          Nuova
        </button>
        {templates.length > 0 && (
          <button
            type="button"
            className="btn btn-primary view-toolbar-template"
            aria-label="Nuova da template"
            title="Nuova da template"
            aria-haspopup="menu"
            aria-expanded={templatePopover.isOpen}
            onClick={templatePopover.toggle}
          >
            <LayoutTemplate size={14} />
          </button>
        )}
      </div>

      {filterPopover.anchor && (
        <FilterEditor boardId={board.id} view={view} fields={fields} anchor={filterPopover.anchor} onClose={filterPopover.close} />
      )}
      {sortPopover.anchor && !calendar && (
        <SortMenu boardId={board.id} view={view} fields={fields} anchor={sortPopover.anchor} onClose={sortPopover.close} />
      )}
      {groupPopover.anchor && view.type === 'kanban' && (
        <GroupMenu boardId={board.id} view={view} fields={fields} anchor={groupPopover.anchor} onClose={groupPopover.close} />
      )}
      {fieldsPopover.anchor && !calendar && (
        <VisibleFieldsMenu boardId={board.id} view={view} fields={fields} anchor={fieldsPopover.anchor} onClose={fieldsPopover.close} />
      )}
      {templatePopover.anchor && templates.length > 0 && (
        <Popover anchor={templatePopover.anchor} onClose={templatePopover.close} placement="bottom-end">
          <div role="menu" aria-label="Nuova card da template">
            <MenuSection label="Nuova card da template" />
            {templates.map((template) => (
              <MenuItem
                key={template.id}
                icon={template.icon || '📄'}
                label={template.name || 'Template'}
                onSelect={() => {
                  templatePopover.close();
                  addCardFromTemplate(board, template);
                }}
              />
            ))}
          </div>
        </Popover>
      )}
    </div>
  );
}
