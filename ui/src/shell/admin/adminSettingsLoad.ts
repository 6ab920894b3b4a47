// What the admin console reads before it shows its panels: room types,
// floors, rooms and add-ons (one catalogue read), stock items, the print
// configuration and the company details, all asked at once.

import { invoke } from '../../lib/bridge';

export function loadAdminSettings(): Promise<unknown> {
  return Promise.allSettled([
    invoke('catalogue_get'),
    invoke('catalogue_stock_choices'),
    invoke('print_config_get'),
    invoke('company_details_get'),
  ]);
}
