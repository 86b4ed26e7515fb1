// A text field that reads as plain text: a textarea of one row that grows with its content, so
// that long titles wrap instead of scrolling sideways.
import { useLayoutEffect, useRef, type ChangeEvent, type ClipboardEvent, type KeyboardEvent } from 'react';
import './InlineField.css';

export interface InlineFieldProps {
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  autoFocus?: boolean;
  multiline?: boolean;
  onEnter?: () => void;
  className?: string;
  ariaLabel?: string;
}

/** Line breaks at the ends vanish; inside, each becomes one space, so that pasted lines do not
    run their words together. */
function toOneLine(text: string): string {
  return text.replace(/^[\r\n]+|[\r\n]+$/g, '').replace(/[ \t]*[\r\n]+[ \t]*/g, ' ');
}

export function InlineField({
  value,
  onChange,
  placeholder,
  autoFocus,
  multiline,
  onEnter,
  className,
  ariaLabel,
}: InlineFieldProps) {
  const ref = useRef<HTMLTextAreaElement>(null);

  useLayoutEffect(() => {
    const field = ref.current;
    if (!field) return;
    // Collapse first, so that the content's height is measured rather than the box's.
    field.style.height = '0px';
    field.style.height = `${field.scrollHeight}px`;
  });

  // A narrower or wider box wraps the text differently.
  useLayoutEffect(() => {
    const field = ref.current;
    if (!field || typeof ResizeObserver === 'undefined') return;
    let width = field.clientWidth;
    const observer = new ResizeObserver(() => {
      if (field.clientWidth === width) return;
      width = field.clientWidth;
      field.style.height = '0px';
      field.style.height = `${field.scrollHeight}px`;
    });
    observer.observe(field);
    return () => observer.disconnect();
  }, []);

  useLayoutEffect(() => {
    const field = ref.current;
    if (!autoFocus || !field) return;
    field.focus();
    field.select();
    // Only when the field is shown, not whenever the flag changes.
  }, []);

  const change = (event: ChangeEvent<HTMLTextAreaElement>) => {
    onChange(multiline ? event.target.value : toOneLine(event.target.value));
  };

  // Inserting the cleaned text ourselves keeps the caret right after it, where a rewrite of the
  // whole value would throw it to the end.
  const paste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    if (multiline) return;
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    const field = event.currentTarget;
    field.setRangeText(toOneLine(text), field.selectionStart, field.selectionEnd, 'end');
    onChange(field.value);
  };

  const keyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Enter' && !multiline) {
      event.preventDefault();
      if (onEnter) onEnter();
      else event.currentTarget.blur();
    } else if (event.key === 'Escape') {
      event.currentTarget.blur();
    }
  };

  return (
    <textarea
      ref={ref}
      className={className ? `inline-field ${className}` : 'inline-field'}
      rows={1}
      value={value}
      placeholder={placeholder}
      aria-label={ariaLabel}
      onChange={change}
      onPaste={paste}
      onKeyDown={keyDown}
    />
  );
}
