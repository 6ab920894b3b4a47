// The shapes the document commands exchange. The core does every rule and
// every word of a document; a PreparedDocument is only laid out by the view.

export type { CompanyDetails } from '../lib/storeCommands';

export type PaperFormat = 'a4' | 'half_a4';
/** Every paper a document prints on: the hotel's formats and the kitchen printer's 80 mm roll. */
export type PaperLayout = PaperFormat | 'roll_80mm';

export const PAPER_FORMATS: readonly { value: PaperFormat; label: string }[] = [
  { value: 'a4', label: 'Standard A4' },
  { value: 'half_a4', label: 'Half A4' },
];

export type DocumentType = 'invoice' | 'advance' | 'registration' | 'food_order' | 'tab_statement' | 'kot';

/** How printed documents look; `null` from the core until it is first saved. */
export interface PrintConfig {
  format: PaperFormat;
  headerTitle: string;
  subHeader: string;
  footerText: string;
  showGuestDetails: boolean;
  showRoomDetails: boolean;
  showLogistics: boolean;
  showFinanceDetails: boolean;
}

/** What a producing screen knows about the paper it wants; the core turns it into a PreparedDocument. */
export interface DocumentDescription {
  type: DocumentType;
  hotelName: string;
  reference: string;
  /** As the producer shows it (dd MMMM yyyy). */
  date: string;
  customer: { name: string; phone: string; address?: string; idProof?: string };
  stay: {
    rooms: string[];
    nights: number;
    arrival?: string;
    arrivalTime?: string;
    checkout?: string;
    checkoutTime?: string;
    purpose?: string;
    route?: string;
    referenceBy?: string;
    members?: { males: number; females: number; children: number };
  };
  costs: { label: string; subLabel?: string; amount: number; isDiscount?: boolean; isAdjustment?: boolean }[];
  /** Negative when the hotel owes the guest. */
  total: number;
  paymentMode?: string;
  narration?: string;
  receptionistName?: string;
}

export interface DocumentGuest {
  name: string;
  address: string | null;
  phone: string;
  idProof: string | null;
}

export interface CostLine {
  /** Already "Less: …" for discounts and adjustments. */
  label: string;
  subLabel: string | null;
  /** Formatted, e.g. "₹1,234". */
  amount: string;
}

export interface DocumentFinance {
  costs: CostLine[];
  totalLabel: string;
  total: string;
  /** Null when the total is 0. */
  amountInWords: string | null;
  /** Restaurant bills collected in the same settlement; null when none. */
  settledBills: { reference: string; amount: string }[] | null;
  /** The total with those bills, formatted; null when none. */
  totalReceived: string | null;
}

/** A document as it is drawn: every text already worded; null means the block is left out. */
/** The kitchen order ticket: what to cook and for whom; no money on it. */
export interface KitchenTicket {
  /** Items added to a tab after the order was placed. */
  addOn: boolean;
  /** "HH:mm" when it was printed. */
  time: string;
  table: string | null;
  waiter: string;
  /** "Inside — Room 101" or "Outside". */
  service: string;
  items: { name: string; qty: number; note: string }[];
}

export interface PreparedDocument {
  layout: PaperLayout;
  type: DocumentType;
  badge: string;
  heading: string;
  subHeader: string | null;
  companyLines: string[];
  gstnLine: string | null;
  reference: string;
  date: string;
  arrival: string | null;
  checkout: string | null;
  nights: string;
  guest: DocumentGuest | null;
  rooms: string | null;
  nightsBooked: string | null;
  members: string | null;
  purpose: string | null;
  route: string | null;
  referenceBy: string | null;
  finance: DocumentFinance | null;
  paymentMode: string | null;
  narration: string | null;
  preparedBy: string | null;
  footerText: string;
  /** Only on the kitchen order ticket. */
  ticket: KitchenTicket | null;
}
