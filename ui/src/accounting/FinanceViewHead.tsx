import { ArrowLeft } from 'lucide-react';
import type { ReactNode } from 'react';
import { IconButton } from '../lib/ui/Button';

export interface FinanceViewHeadProps {
  title: string;
  /** The line under the title saying what the view is for. */
  purpose: string;
  /** For the view's `aria-labelledby`. */
  titleId?: string;
  onBack(): void;
  /** The view's own buttons, at the right. */
  children?: ReactNode;
}

/** The head every Finance view opens with: back to the Finance overview, then the title and purpose. */
export function FinanceViewHead({ title, purpose, titleId, onBack, children }: FinanceViewHeadProps) {
  return (
    <div className="rv-finance-view__head">
      <IconButton label="Back to Finance" icon={<ArrowLeft />} onClick={onBack} />
      <div>
        <h1 id={titleId} className="rv-finance-view__title">
          {title}
        </h1>
        <p className="rv-finance-view__purpose">{purpose}</p>
      </div>
      {children}
    </div>
  );
}
