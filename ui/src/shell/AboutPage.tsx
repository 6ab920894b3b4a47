import { BedDouble, Boxes, HardDrive, Landmark, ShieldCheck, UsersRound, UtensilsCrossed, type LucideIcon } from 'lucide-react';
import { version } from '../../package.json';
import { Card } from '../lib/ui/Card';
import { PageHeader } from '../lib/ui/PageHeader';
import './AboutPage.css';

interface Capability {
  icon: LucideIcon;
  title: string;
  text: string;
}

const CAPABILITIES: Capability[] = [
  { icon: BedDouble, title: 'Front office', text: 'Rooms, reservations, check-in, check-out and tax invoices.' },
  { icon: UsersRound, title: 'Guest directory', text: 'One record per phone number, with every visit.' },
  { icon: Landmark, title: 'Accounts', text: 'Ledgers, vouchers, day book and financial statements in rupees.' },
  { icon: UtensilsCrossed, title: 'Restaurant', text: 'Point of sale, kitchen order tickets and guest tabs.' },
  { icon: Boxes, title: 'Stores', text: 'Stock per godown for the hotel and the kitchen.' },
  { icon: ShieldCheck, title: 'Access control', text: 'Five roles, personal sign-in and a passkey for deletions.' },
];

/** What this program is; open to everyone. */
export function AboutPage() {
  return (
    <>
      <PageHeader title="About Roomvale" purpose="Hotel management for the front desk, kept on this computer." />
      <div className="rv-about">
        <Card title="Roomvale" description={`Version ${version}`}>
          <ul className="rv-about__grid">
            {CAPABILITIES.map(({ icon: Icon, title, text }) => (
              <li key={title} className="rv-about__item">
                <span className="rv-about__icon" aria-hidden="true">
                  <Icon />
                </span>
                <div>
                  <p className="rv-about__title">{title}</p>
                  <p className="rv-about__text">{text}</p>
                </div>
              </li>
            ))}
          </ul>
        </Card>
        <Card title="Your data">
          <div className="rv-about__data">
            <HardDrive aria-hidden="true" />
            <p>
              Everything lives in one encrypted file on this computer, with the ten newest backups in a folder of your choice. Nothing is sent to a
              server. Folders and backups are managed under Admin → Backup.
            </p>
          </div>
        </Card>
      </div>
    </>
  );
}
