// One field value as tiles, table cells and the card panel's property rows show it.
import { Check, ExternalLink } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { dayToDate, formatDate, shortDate } from '../../../core/helpers';
import type { Card } from '../../../core/model/types';
import { cardFieldValue, findOption, isChecked, isEmptyValue, numericValue, type FieldDef } from '../../../core/query';
import { Avatar } from '../../kit/Avatar';
import { Chip } from '../../kit/Chip';
import { DueBadge } from '../../kit/DueBadge';
import { toneClass } from '../../kit/tone';
import { linkHref, linkLabel } from './linkAddress';
import { personOfOption } from './personOfOption';
import './FieldValueView.css';

export interface FieldValueViewProps {
  card: Card;
  field: FieldDef;
  /** The raw value when the caller has it already; read from the card otherwise. */
  value?: unknown;
  /** Shown, muted, in place of an empty value. */
  placeholder?: string;
}

function asText(value: unknown): string {
  if (Array.isArray(value)) return value.map(asText).join(', ');
  return typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value);
}

// The link is a control of its own inside rows and tiles that open the card on a click.
function stopClick(event: MouseEvent): void {
  event.stopPropagation();
}

function PersonValue({ field, value }: { field: FieldDef; value: unknown }): ReactNode {
  const option = findOption(field, value);
  if (!option) return null;
  const person = personOfOption(option);
  return (
    <span className="field-value field-value-person">
      <Avatar person={person} />
      <span className="field-value-text">{person.name}</span>
    </span>
  );
}

function TimestampValue({ value }: { value: unknown }): ReactNode {
  const time = numericValue(value);
  if (!Number.isFinite(time) || Math.abs(time) > 8.64e15) return <span className="field-value-text">{asText(value)}</span>;
  return <span className="field-value field-value-text muted">{formatDate(time, 'd MMM yyyy')}</span>;
}

function UrlValue({ value }: { value: unknown }): ReactNode {
  const text = asText(value);
  const href = linkHref(text);
  if (!href) return <span className="field-value field-value-text">{text}</span>;
  return (
    <a
      className="field-value field-value-link"
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      title={text}
      onClick={stopClick}
      onPointerDown={stopClick}
      onKeyDown={(event) => event.stopPropagation()}
    >
      <span className="field-value-text">{linkLabel(text)}</span>
      <ExternalLink size={12} aria-hidden />
    </a>
  );
}

export function FieldValueView({ card, field, value: given, placeholder }: FieldValueViewProps) {
  const value = given === undefined ? cardFieldValue(card, field.key) : given;

  if (field.kind === 'checkbox') {
    const ticked = isChecked(value);
    return (
      <span
        className={ticked ? 'field-value-check is-checked' : 'field-value-check'}
        role="checkbox"
        aria-checked={ticked}
        aria-readonly="true"
        aria-label={field.label}
      >
        {ticked && <Check size={11} strokeWidth={3} aria-hidden />}
      </span>
    );
  }

  if (isEmptyValue(value)) {
    return placeholder ? <span className="field-value-placeholder muted">{placeholder}</span> : null;
  }

  switch (field.key) {
    case 'owner':
      return <PersonValue field={field} value={value} />;
    case 'type': {
      const option = findOption(field, value);
      return option ? <Chip tone={option.color} icon={option.icon} label={option.label} /> : null;
    }
    case 'points':
      return <span className="field-value story-points">{asText(value)}</span>;
    case 'dueDate':
      return typeof value === 'string' ? <DueBadge day={value} done={card.completedAt != null} /> : null;
    case 'epic': {
      const option = findOption(field, value);
      if (!option) return null;
      return (
        <span className={`field-value field-value-initiative ${toneClass(option.color)}`}>
          <span className="field-value-bar" aria-hidden />
          <span className="field-value-text">{option.label}</span>
        </span>
      );
    }
    case 'checklist': {
      const fraction = numericValue(value);
      return Number.isFinite(fraction) ? <span className="field-value muted">{Math.round(fraction * 100)}%</span> : null;
    }
  }

  switch (field.kind) {
    case 'person':
      return <PersonValue field={field} value={value} />;
    case 'select': {
      const option = findOption(field, value);
      return option ? <Chip tone={option.color} icon={option.icon} label={option.label} /> : null;
    }
    case 'multi': {
      const ids = Array.isArray(value) ? value : [value];
      const chips: ReactNode[] = [];
      for (const id of ids) {
        const option = findOption(field, id);
        if (option) chips.push(<Chip key={option.id} tone={option.color} icon={option.icon} label={option.label} small />);
      }
      return chips.length > 0 ? <span className="field-value field-value-chips">{chips}</span> : null;
    }
    case 'date':
      // A text that is no day would otherwise read as today's date.
      return (
        <span className="field-value field-value-text">
          {typeof value === 'string' && dayToDate(value) ? shortDate(value, true) : asText(value)}
        </span>
      );
    case 'timestamp':
      return <TimestampValue value={value} />;
    case 'url':
      return <UrlValue value={value} />;
    case 'number':
      return <span className="field-value field-value-number">{asText(value)}</span>;
    default:
      return (
        <span className="field-value field-value-text" title={asText(value)}>
          {asText(value)}
        </span>
      );
  }
}
