// The interface kit: the pieces every screen is built from. The celebration is left out on
// purpose: it is fetched on first use, as a module of its own.
export * from './Avatar';
export * from './Chip';
export * from './ConfirmHost';
export { confirm, type ConfirmRequest } from './confirm';
export * from './DueBadge';
export * from './EmojiPicker';
export * from './EmptyState';
export * from './IconButton';
export * from './initials';
export * from './InlineField';
export * from './MenuItem';
export * from './MenuSection';
export * from './MenuSeparator';
export * from './Modal';
export * from './Popover';
export * from './ProgressBar';
export * from './SearchablePicker';
export * from './ToneSwatches';
export * from './tone';
export * from './usePopover';
