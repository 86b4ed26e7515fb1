import './Menu.css';

export function MenuSection({ label }: { label: string }) {
  return (
    <div role="presentation" className="menu-section">
      {label}
    </div>
  );
}
