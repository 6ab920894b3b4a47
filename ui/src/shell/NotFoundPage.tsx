import { Compass } from 'lucide-react';
import { Link, useLocation } from 'react-router';
import { EmptyState } from '../lib/ui/EmptyState';
import './NotFoundPage.css';

export function NotFoundPage() {
  const { pathname } = useLocation();
  return (
    <div className="rv-not-found">
      <EmptyState
        icon={<Compass />}
        title="Page not found"
        titleAs="h1"
        action={
          <Link className="rv-not-found__home" to="/">
            Back to home
          </Link>
        }
      >
        There is no screen at <code>{pathname}</code>.
      </EmptyState>
    </div>
  );
}
