// A page title made of a record's icon and name.
export function RecordTitle({ icon, name }: { icon: string; name: string }) {
  return (
    <>
      {icon && <span aria-hidden="true">{icon}</span>}
      <span className="page-title-text">{name}</span>
    </>
  );
}
