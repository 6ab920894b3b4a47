// The sidebar: sections and entries, and who sees them.

import { Boxes, CalendarCheck, DoorOpen, House, Info, Landmark, ScrollText, Settings, UtensilsCrossed, type LucideIcon } from 'lucide-react';
import type { Permission } from '../access/types';

export interface Place {
  pathname: string;
  search: string;
}

export interface NavEntry {
  label: string;
  to: string;
  icon: LucideIcon;
  /** Shown only with this permission; always shown when absent. */
  permission?: Permission;
  isActive(place: Place): boolean;
}

export interface NavSection {
  title: string;
  entries: NavEntry[];
  /** Whether the section shows; by default when any of its entries shows. */
  shownWhen?(has: (permission: Permission) => boolean, signedIn: boolean): boolean;
}

const opensCheckIn = (place: Place) => new URLSearchParams(place.search).get('checkin') === 'true';
const onPath = (path: string) => (place: Place) => place.pathname === path || place.pathname.startsWith(`${path}/`);

export const NAV_SECTIONS: NavSection[] = [
  {
    title: 'Front Desk',
    shownWhen: (has, signedIn) => has('view_reception') || has('view_billing') || !signedIn,
    entries: [
      {
        label: 'Home',
        to: '/',
        icon: House,
        permission: 'view_reception',
        isActive: (place) => place.pathname === '/' && !opensCheckIn(place),
      },
      {
        label: 'Check-in',
        to: '/?checkin=true',
        icon: CalendarCheck,
        permission: 'view_reception',
        isActive: (place) => place.pathname === '/' && opensCheckIn(place),
      },
      {
        label: 'Check-out',
        to: '/billing?checkout=true',
        icon: DoorOpen,
        permission: 'view_billing',
        isActive: onPath('/billing'),
      },
    ],
  },
  {
    title: 'Dining',
    entries: [{ label: 'Restaurant', to: '/restaurant', icon: UtensilsCrossed, permission: 'view_restaurant', isActive: onPath('/restaurant') }],
  },
  {
    title: 'Back Office',
    entries: [
      { label: 'Inventory', to: '/inventory', icon: Boxes, permission: 'view_inventory', isActive: onPath('/inventory') },
      { label: 'Finance', to: '/finance', icon: Landmark, permission: 'view_finance', isActive: onPath('/finance') },
      { label: 'Activity Log', to: '/activity', icon: ScrollText, permission: 'view_activity', isActive: onPath('/activity') },
    ],
  },
  {
    title: 'System',
    entries: [{ label: 'Admin', to: '/admin', icon: Settings, permission: 'view_admin', isActive: onPath('/admin') }],
  },
  {
    title: 'Info',
    entries: [{ label: 'About', to: '/about', icon: Info, isActive: onPath('/about') }],
  },
];

/** The sections and entries the signed-in user (or nobody) may see, in order. */
export function visibleSections(has: (permission: Permission) => boolean, signedIn: boolean): NavSection[] {
  return NAV_SECTIONS.flatMap((section) => {
    const entries = section.entries.filter((entry) => !entry.permission || has(entry.permission));
    const shown = section.shownWhen ? section.shownWhen(has, signedIn) : entries.length > 0;
    return shown ? [{ ...section, entries }] : [];
  });
}
