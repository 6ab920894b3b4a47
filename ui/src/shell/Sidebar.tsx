import { BedDouble } from 'lucide-react';
import { Link, useLocation } from 'react-router';
import { version } from '../../package.json';
import { useSession } from '../access/useSession';
import { visibleSections } from './navigation';
import { UserCard } from './UserCard';
import './Sidebar.css';

export function Sidebar() {
  const place = useLocation();
  const { session, hasPermission } = useSession();
  const sections = visibleSections(hasPermission, session !== null);

  return (
    <aside className="rv-sidebar">
      <div className="rv-sidebar__brand">
        <span className="rv-sidebar__mark" aria-hidden="true">
          <BedDouble />
        </span>
        <div>
          <p className="rv-sidebar__product">Roomvale</p>
          <p className="rv-sidebar__tagline">Property Management</p>
        </div>
      </div>
      <nav className="rv-sidebar__nav" aria-label="Main">
        {sections.map((section) => (
          <div key={section.title} className="rv-sidebar__group">
            <p className="rv-sidebar__section">{section.title}</p>
            {section.entries.map(({ label, to, icon: Icon, isActive }) => {
              const active = isActive(place);
              return (
                <Link
                  key={label}
                  to={to}
                  className={active ? 'rv-sidebar__link active' : 'rv-sidebar__link'}
                  aria-current={active ? 'page' : undefined}
                >
                  <Icon aria-hidden="true" />
                  {label}
                </Link>
              );
            })}
          </div>
        ))}
      </nav>
      {session && <UserCard user={session.user} />}
      <p className="rv-sidebar__version">Version {version}</p>
    </aside>
  );
}
