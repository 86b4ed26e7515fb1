import type { Person } from '../../core/model/types';
import { initials } from './initials';
import { toneClass } from './tone';
import './Avatar.css';

export interface AvatarProps {
  person: Person | null | undefined;
  size?: 'md' | 'lg';
  title?: string;
}

export function Avatar({ person, size = 'md', title }: AvatarProps) {
  if (!person) return null;
  const name = title ?? person.name;
  return (
    <span className={`avatar avatar-${size} ${toneClass(person.color)}`} title={name} role="img" aria-label={name}>
      {initials(person.name)}
    </span>
  );
}
