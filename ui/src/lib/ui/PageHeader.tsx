import type { ReactNode } from 'react';
import './PageHeader.css';

export interface PageHeaderProps {
  /** A small caption above the title. */
  eyebrow?: string;
  /** Plain text, or text with a word set apart (the heading's accessible name stays the words). */
  title: ReactNode;
  /** One line saying what the screen is for. */
  purpose: ReactNode;
  /** The screen's primary action, shown at the right. */
  action?: ReactNode;
}

export function PageHeader({ eyebrow, title, purpose, action }: PageHeaderProps) {
  return (
    <div className="rv-page-header">
      <div>
        {eyebrow && <p className="rv-page-header__eyebrow">{eyebrow}</p>}
        <h1 className="rv-page-header__title">{title}</h1>
        <p className="rv-page-header__purpose">{purpose}</p>
      </div>
      {action && <div className="rv-page-header__action">{action}</div>}
    </div>
  );
}
