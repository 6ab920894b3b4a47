import { useId, type ReactNode } from 'react';
import './Card.css';

export interface CardProps {
  title: string;
  description?: ReactNode;
  /** Controls at the right of the card's title row. */
  actions?: ReactNode;
  children: ReactNode;
  className?: string;
}

/** A titled section of a screen, announced as a region named by its title. */
export function Card({ title, description, actions, children, className }: CardProps) {
  const titleId = useId();
  return (
    <section className={['rv-card', className].filter(Boolean).join(' ')} aria-labelledby={titleId}>
      <header className="rv-card__header">
        <div className="rv-card__heading">
          <h2 id={titleId} className="rv-card__title">
            {title}
          </h2>
          {description && <p className="rv-card__description">{description}</p>}
        </div>
        {actions && <div className="rv-card__actions">{actions}</div>}
      </header>
      <div className="rv-card__body">{children}</div>
    </section>
  );
}
