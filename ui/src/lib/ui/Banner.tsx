import { CircleAlert, Info, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import './Banner.css';

export type BannerTone = 'info' | 'warn' | 'danger';

const ICONS: Record<BannerTone, ReactNode> = {
  info: <Info />,
  warn: <TriangleAlert />,
  danger: <CircleAlert />,
};

export interface BannerProps {
  tone: BannerTone;
  title: string;
  children?: ReactNode;
  actions?: ReactNode;
  /** "alert" for problems that need attention now. */
  role?: 'alert' | 'region' | 'note';
  testId?: string;
  /** Replaces the tone's icon. */
  icon?: ReactNode;
}

/** A full-width message at the top of the content, with its actions at the right. */
export function Banner({ tone, title, children, actions, role = 'region', testId, icon }: BannerProps) {
  return (
    <div className={`rv-banner rv-banner--${tone}`} role={role} aria-label={role === 'region' ? title : undefined} data-testid={testId}>
      <span className="rv-banner__icon" aria-hidden="true">
        {icon ?? ICONS[tone]}
      </span>
      <div className="rv-banner__body">
        <p className="rv-banner__title">{title}</p>
        {children && <div className="rv-banner__text">{children}</div>}
      </div>
      {actions && <div className="rv-banner__actions">{actions}</div>}
    </div>
  );
}
