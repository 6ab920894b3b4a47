import { BedDouble, House } from 'lucide-react';
import { NavLink } from 'react-router';
import { version } from '../../package.json';
import './Sidebar.css';

export function Sidebar() {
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
        <p className="rv-sidebar__section">Front Desk</p>
        <NavLink to="/" end className="rv-sidebar__link">
          <House aria-hidden="true" />
          Home
        </NavLink>
      </nav>
      <p className="rv-sidebar__version">Version {version}</p>
    </aside>
  );
}
