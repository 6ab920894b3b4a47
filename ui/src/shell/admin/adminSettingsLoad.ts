// What the admin console reads before it shows its panels: room types,
// floors, rooms and add-ons (one catalogue read), stock items, the print
// configuration and the company details, all asked at once.

import { printConfigGet } from '../../documents/documentCommands';
import { catalogueGet, catalogueStockChoices } from '../../frontoffice/frontofficeCommands';
import { companyDetailsGet } from '../../lib/storeCommands';

export function loadAdminSettings(): Promise<unknown> {
  return Promise.allSettled([catalogueGet(), catalogueStockChoices(), printConfigGet(), companyDetailsGet()]);
}
