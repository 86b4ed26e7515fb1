import { EmojiPicker } from './EmojiPicker';
import { Popover } from './Popover';
import { usePopover } from './usePopover';
import './IconButton.css';

export interface IconButtonProps {
  value: string;
  onChange: (emoji: string) => void;
  size?: number;
  placeholder?: string;
  allowClear?: boolean;
}

export function IconButton({ value, onChange, size = 30, placeholder = '＋', allowClear = false }: IconButtonProps) {
  const popover = usePopover();
  const choose = (emoji: string) => {
    onChange(emoji);
    popover.close();
  };
  return (
    <>
      <button
        type="button"
        className="icon-button"
        style={{ width: size, height: size, fontSize: size * 0.6 }}
        title="Cambia icona"
        aria-label="Cambia icona"
        aria-haspopup="dialog"
        aria-expanded={popover.isOpen}
        onClick={popover.toggle}
      >
        {value ? <span className="icon-button-glyph">{value}</span> : <span className="icon-button-glyph faint">{placeholder}</span>}
      </button>
      {popover.anchor && (
        <Popover anchor={popover.anchor} onClose={popover.close} className="icon-button-popover">
          <EmojiPicker onPick={choose} onClear={allowClear ? () => choose('') : undefined} />
        </Popover>
      )}
    </>
  );
}
