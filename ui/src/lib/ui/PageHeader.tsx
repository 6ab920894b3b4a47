import type { ReactNode } from 'react';
import './PageHeader.css';

export interface PageHeaderProps {
  title: string;
  /** One line saying what the screen is for. */
  purpose: ReactNode;
  /** The screen's primary action, shown at the right. */
  action?: ReactNode;
}

export function PageHeader({ title, purpose, action }: PageHeaderProps) {
  return (
    <div className="rv-page-header">
      <div>
        <h1 className="rv-page-header__title">{title}</h1>
        <p className="rv-page-header__purpose">{purpose}</p>
      </div>
      {action && <div className="rv-page-header__action">{action}</div>}
    </div>
  );
}
