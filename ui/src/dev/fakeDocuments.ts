// The document commands of the dev server's stand-in core: enough of the
// template's rules to look at the Printing and Company tabs and at printed
// pages. Never part of a build. `&printFormat=half_a4` starts with a saved
// half-A4 configuration; `&printFormat=a4` with a saved A4 one.

import type { CompanyDetails } from '../lib/storeCommands';
import { amountInWords, formatRupees } from '../documents/amount';
import type { DocumentType, PreparedDocument, PrintConfig } from '../documents/preparedDocument';

interface DocumentState {
  company: CompanyDetails | null;
}

const BADGES: Record<DocumentType, string> = {
  invoice: 'Tax Invoice',
  advance: 'Advance Receipt',
  registration: 'Registration Receipt',
  food_order: 'Food Bill',
  tab_statement: 'Tab Statement',
  kot: 'Kitchen Order Ticket',
};

type SampleCost = { label: string; subLabel?: string; amount: number; less?: boolean };

const SAMPLE_COSTS: Record<DocumentType, SampleCost[]> = {
  invoice: [
    { label: 'Room Accomodation(2 Nights)', amount: 7000 },
    { label: 'Extra Bed × 1', amount: 800 },
    { label: 'Airport Pickup × 1', amount: 1200 },
    { label: 'Advance Payment Adjusted', subLabel: '(CASH · 12 Dec 2026)', amount: 3000, less: true },
  ],
  advance: [{ label: 'Advance Payment Received', amount: 3000 }],
  registration: [
    { label: 'Room 101 (Deluxe) × 2 nights', amount: 7000 },
    { label: 'Extra Bed × 1', amount: 800 },
    { label: 'Advance Credited', subLabel: '(UPI · 12 Dec 2026)', amount: 3000, less: true },
  ],
  food_order: [
    { label: 'Paneer Tikka × 2', amount: 640 },
    { label: 'Dal Makhani × 1', amount: 280 },
    { label: 'Butter Naan × 4', amount: 240 },
    { label: 'Discount', amount: 100, less: true },
  ],
  tab_statement: [
    { label: 'Masala Chai × 4', amount: 160 },
    { label: 'Veg Club Sandwich × 2', amount: 420 },
    { label: 'Already Paid', amount: 200, less: true },
  ],
  kot: [
    { label: 'Paneer Tikka × 2', amount: 640 },
    { label: 'Butter Naan × 4', amount: 240 },
  ],
};

function sampleDocument(type: DocumentType, config: PrintConfig, company: CompanyDetails | null): PreparedDocument {
  const half = config.format === 'half_a4';
  const costs = SAMPLE_COSTS[type];
  const total = costs.reduce((sum, cost) => sum + (cost.less ? -cost.amount : cost.amount), 0);
  const showLogistics = half || config.showLogistics;
  const showRooms = config.showRoomDetails && showLogistics;
  return {
    layout: config.format,
    type,
    badge: half && type === 'registration' ? 'Registration' : BADGES[type],
    heading: company?.name || config.headerTitle || 'Roomvale',
    subHeader: half || !config.subHeader ? null : config.subHeader,
    companyLines: company ? [company.address, company.phone].filter((line) => line !== '') : [],
    gstnLine: company?.gstn ? `GSTN: ${company.gstn}` : null,
    reference: type === 'food_order' || type === 'kot' || type === 'tab_statement' ? 'ORD-0042' : '261212-HL-0007',
    date: '14 December 2026',
    arrival: 'IN: 12 Dec 2026 (14:00)',
    checkout: 'OUT: 14 Dec 2026 (11:00)',
    nights: half ? '2 NIGHTS' : '2 Nights',
    guest:
      config.showGuestDetails && showLogistics
        ? { name: 'Asha Verma', address: '4 Park Street, Kolkata 700016', phone: '9123456780', idProof: 'Aadhaar: 1234 5678 9012' }
        : null,
    rooms: showRooms ? 'Room 101, 102' : null,
    nightsBooked: showRooms && !half ? '2 Nights Booked' : null,
    members: showRooms ? '2 Males + 1 Child' : null,
    purpose: 'Leisure',
    route: 'Jaipur → Mumbai',
    referenceBy: half ? null : 'Travel desk',
    finance: config.showFinanceDetails
      ? {
          costs: costs.map((cost) => ({
            label: cost.less ? `Less: ${cost.label}` : cost.label,
            subLabel: cost.subLabel ?? null,
            amount: formatRupees(cost.amount),
          })),
          totalLabel: total < 0 ? 'Refund Due' : half ? 'Net Payable' : 'Net Settlement',
          total: formatRupees(total),
          amountInWords: total === 0 ? null : amountInWords(total),
          settledBills: null,
          totalReceived: null,
        }
      : null,
    paymentMode: 'CASH',
    narration: type === 'invoice' ? 'Late check-out approved by the duty manager.' : null,
    preparedBy: 'Prepared by: Meera Nair',
    footerText: config.footerText,
    ticket: null,
  };
}

function savedFormat(params: URLSearchParams): PrintConfig | null {
  const format = params.get('printFormat');
  if (format !== 'a4' && format !== 'half_a4') return null;
  return {
    format,
    headerTitle: 'Premium Hospitality Audit',
    subHeader: 'Official Hospitality Protocol',
    footerText: 'Thank you for staying with us. We hope to see you again soon.',
    showGuestDetails: true,
    showRoomDetails: true,
    showLogistics: true,
    showFinanceDetails: true,
  };
}

/** Handlers for the document commands; `endPrint` tells the page that the print dialog closed. */
export function fakeDocumentHandlers(
  state: DocumentState,
  params: URLSearchParams,
  endPrint: (printed: boolean) => void,
): Record<string, (args: Record<string, unknown>) => unknown> {
  let printConfig = savedFormat(params);
  return {
    print_config_get: () => printConfig,
    print_config_save: ({ config }) => {
      printConfig = config as PrintConfig;
      return printConfig;
    },
    company_details_save: (args) => {
      state.company = args as unknown as CompanyDetails;
      return state.company;
    },
    document_sample: ({ type, printConfig: config }) => sampleDocument(type as DocumentType, config as PrintConfig, state.company),
    print_document: () => {
      // The browser's own dialog stands in for the window's; it blocks until closed.
      setTimeout(() => {
        window.print();
        endPrint(true);
      }, 50);
      return null;
    },
  };
}
