import './Menu.css';

export function MenuSeparator() {
  return <div role="separator" className="menu-separator" />;
}
