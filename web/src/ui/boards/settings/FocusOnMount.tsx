// Puts the caret in the field inside, with its text selected, when the row has just been added.
import { useLayoutEffect, useRef, type ReactNode } from 'react';
import './FocusOnMount.css';

export function FocusOnMount({ active, children }: { active: boolean; children: ReactNode }) {
  const ref = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    if (!active) return;
    const field = ref.current?.querySelector<HTMLInputElement | HTMLTextAreaElement>('input, textarea');
    field?.focus();
    field?.select();
  }, [active]);
  return (
    <span ref={ref} className="focus-on-mount">
      {children}
    </span>
  );
}
