// A page whose content has not landed yet: its header, and an empty state that says what will be here.
import type { ReactNode } from 'react';
import { EmptyState } from '../kit/EmptyState';
import { PageHeader } from './PageHeader';
import './PagePlaceholder.css';

export function PagePlaceholder(props: { title: ReactNode; icon: ReactNode; heading: string; text: string; action?: ReactNode }) {
  return (
    <div className="page">
      <PageHeader title={props.title} />
      <div className="page-body page-placeholder">
        <EmptyState icon={props.icon} title={props.heading} text={props.text} action={props.action} />
      </div>
    </div>
  );
}
