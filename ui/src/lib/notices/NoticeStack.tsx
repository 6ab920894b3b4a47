import { CircleAlert, CircleCheck, Info, TriangleAlert, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { IconButton } from '../ui/Button';
import type { Notice, NoticeKind } from './notices';
import './NoticeStack.css';

const ICONS: Record<NoticeKind, ReactNode> = {
  success: <CircleCheck />,
  error: <CircleAlert />,
  info: <Info />,
  warn: <TriangleAlert />,
};

export function NoticeStack({ notices, onDismiss }: { notices: Notice[]; onDismiss(id: number): void }) {
  return (
    <div className="rv-notices" role="status" aria-live="polite" aria-label="Notifications">
      {notices.map((notice) => (
        <div key={notice.id} className={`rv-notice rv-notice--${notice.kind}`} data-kind={notice.kind}>
          <span className="rv-notice__icon" aria-hidden="true">
            {ICONS[notice.kind]}
          </span>
          <p className="rv-notice__message">{notice.message}</p>
          <IconButton className="rv-notice__close" label="Dismiss notification" icon={<X />} onClick={() => onDismiss(notice.id)} />
        </div>
      ))}
    </div>
  );
}
