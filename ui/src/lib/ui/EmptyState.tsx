import type { ReactNode } from 'react';
import './EmptyState.css';

export interface EmptyStateProps {
  icon?: ReactNode;
  title: string;
  /** A short sentence: what is missing and what to do next. */
  children?: ReactNode;
  action?: ReactNode;
  tone?: 'neutral' | 'danger';
  /** The title's element; a heading when the empty state is the whole page. */
  titleAs?: 'p' | 'h1' | 'h2' | 'h3';
}

export function EmptyState({ icon, title, children, action, tone = 'neutral', titleAs: Title = 'p' }: EmptyStateProps) {
  return (
    <div className={`rv-empty rv-empty--${tone}`}>
      {icon && (
        <span className="rv-empty__icon" aria-hidden="true">
          {icon}
        </span>
      )}
      <Title className="rv-empty__title">{title}</Title>
      {children && <div className="rv-empty__text">{children}</div>}
      {action && <div className="rv-empty__action">{action}</div>}
    </div>
  );
}
