import { PageHeader } from '../lib/ui/PageHeader';
import { StorageCard } from './StorageCard';

export function StartPage() {
  return (
    <>
      <PageHeader
        title="Roomvale"
        purpose="Rooms, guests, billing, accounts, restaurant and stores for your hotel — kept on this computer."
      />
      <StorageCard />
    </>
  );
}
