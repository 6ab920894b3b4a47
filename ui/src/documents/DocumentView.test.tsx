import { cleanup, render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DocumentView } from './DocumentView';
import { A4_INVOICE, HALF_A4_ADVANCE } from './documentFixtures';
import type { PreparedDocument } from './preparedDocument';

function page(doc: PreparedDocument) {
  render(<DocumentView document={doc} />);
  return screen.getByTestId('document-page');
}

/** The page's texts in document order, one piece per text node, for checks of reading order. */
function textOf(element: HTMLElement): string {
  const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  const pieces: string[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.textContent?.trim();
    if (text) pieces.push(text);
  }
  return pieces.join(' | ');
}

/** Fails unless every piece appears in `text`, each after the one before. */
function expectInOrder(text: string, pieces: string[]) {
  let from = 0;
  for (const piece of pieces) {
    const at = text.indexOf(piece, from);
    expect(at, `"${piece}" after position ${from} in: ${text}`).toBeGreaterThanOrEqual(0);
    from = at + piece.length;
  }
}

describe('DocumentView', () => {
  it('lays out an A4 sheet with every block, in reading order', () => {
    const sheet = page(A4_INVOICE);
    expect(sheet).toHaveAttribute('data-layout', 'a4');
    expect(sheet).toHaveAttribute('data-type', 'invoice');
    const text = textOf(sheet);
    const inOrder = [
      'Tax Invoice',
      'Hotel Lakeview',
      'Official Hospitality Protocol',
      '12 Lake Road, Udaipur',
      '9876543210',
      'IN: 12 Apr 2024 (14:00)',
      'OUT: 14 Apr 2024 (11:00)',
      '2 Nights',
      'Receipt No',
      '#240412-HL-0007',
      '14 April 2024',
      'GSTN: 08ABCDE1234F1Z5',
      'Paid via CASH',
      'Guest Details',
      'Asha Verma',
      '4 Park Street, Kolkata',
      '9123456780',
      'Aadhaar: 1234 5678 9012',
      'Room & Stay',
      'Room 101, 102',
      '2 Nights Booked',
      '2 Males + 1 Child',
      'Purpose of Visit',
      'Leisure',
      'Route',
      'Jaipur → Mumbai',
      'Reference By',
      'Travel desk',
      'Description',
      'Amount',
      'Room Accomodation(2 Nights)',
      '₹7,000',
      'Less: Advance Payment Adjusted',
      '(CASH · 12 Apr 2024)',
      '₹2,000',
      'Note',
      'Late check-out approved',
      'Net Settlement',
      '₹5,000',
      'Amount in Words:',
      'Prepared by: Meera Nair',
      'Thank you for your visit.',
      'Authorised Signature',
    ];
    expectInOrder(text, inOrder);
    expect(sheet).toHaveTextContent('Amount in Words: Rupees Five Thousand Only');
    // The sub-label is its own, second line of the cost line.
    const line = within(sheet).getByText('Less: Advance Payment Adjusted').closest('td')!;
    expect(within(line).getByText('(CASH · 12 Apr 2024)').tagName).toBe('SPAN');
  });

  it('lays out a half-A4 slip: badge and heading left, receipt right, band, two columns, footer', () => {
    const slip = page(HALF_A4_ADVANCE);
    expect(slip).toHaveAttribute('data-layout', 'half_a4');
    expect(slip).toHaveAttribute('data-type', 'advance');
    const text = textOf(slip);
    const inOrder = [
      'Advance Receipt',
      'Hotel Lakeview',
      '12 Lake Road, Udaipur',
      'Receipt No',
      '#240412-HL-0007',
      '14 April 2024',
      'GSTN: 08ABCDE1234F1Z5',
      'IN: 12 Apr 2024 (14:00)',
      'OUT: 14 Apr 2024 (11:00)',
      '2 NIGHTS',
      'Guest',
      'Asha Verma',
      'Room',
      'Room 101, 102',
      'Purpose:',
      'Leisure',
      'Route:',
      'Jaipur → Mumbai',
      'Members:',
      '2 Males + 1 Child',
      'Item',
      'Amount',
      'Advance Payment Received',
      'Net Payable',
      '₹2,000',
      'In Words:',
      'Paid via CASH',
      'Note:',
      'Prepared by: Meera Nair',
      'Thank you for your visit.',
      'Authorised Signature',
    ];
    expectInOrder(text, inOrder);
    // Half A4 has no sub-header, no nights-booked line and no "Reference By".
    expect(slip).not.toHaveTextContent('Official Hospitality Protocol');
    expect(slip).not.toHaveTextContent('Reference By');
  });

  const BARE = {
    subHeader: null,
    companyLines: [],
    gstnLine: null,
    arrival: null,
    checkout: null,
    guest: null,
    rooms: null,
    nightsBooked: null,
    members: null,
    purpose: null,
    route: null,
    referenceBy: null,
    finance: null,
    paymentMode: null,
    narration: null,
    preparedBy: null,
  } satisfies Partial<PreparedDocument>;

  it.each<[string, PreparedDocument, string[]]>([
    [
      'A4',
      { ...A4_INVOICE, ...BARE },
      [
        'Guest Details',
        'Room & Stay',
        'Purpose of Visit',
        'Route',
        'Reference By',
        'Description',
        'Note',
        'Amount in Words:',
        'Paid via',
        'GSTN',
        'IN:',
        'OUT:',
        'Prepared by',
      ],
    ],
    [
      'half A4',
      { ...HALF_A4_ADVANCE, ...BARE },
      ['Guest', 'Room', 'Purpose:', 'Route:', 'Members:', 'Item', 'In Words:', 'Paid via', 'Note:', 'GSTN', 'IN:', 'OUT:', 'Prepared by'],
    ],
  ])('leaves out every block the core answered as null (%s)', (_, doc, absent) => {
    const sheet = page(doc);
    for (const caption of absent) expect(within(sheet).queryByText(new RegExp(`^${caption}`))).toBeNull();
    expect(within(sheet).queryByRole('table')).toBeNull();
    // What always prints.
    for (const text of [doc.badge, doc.heading, 'Receipt No', `#${doc.reference}`, doc.date, doc.nights, doc.footerText, 'Authorised Signature']) {
      expect(within(sheet).getByText(text)).toBeInTheDocument();
    }
  });

  it('keeps the total without words when the core gives none (a zero total)', () => {
    const sheet = page({ ...A4_INVOICE, finance: { ...A4_INVOICE.finance!, total: '₹0', amountInWords: null } });
    expect(within(sheet).getByText('₹0')).toBeInTheDocument();
    expect(within(sheet).queryByText('Amount in Words:')).toBeNull();
  });

  it('lists the restaurant bills settled with the stay and what was received in all, on both papers', () => {
    const finance = { ...A4_INVOICE.finance!, settledBills: [{ reference: 'R-12', amount: '₹505' }], totalReceived: '₹5,505' };
    for (const doc of [A4_INVOICE, HALF_A4_ADVANCE]) {
      const sheet = page({ ...doc, finance });
      const settled = within(sheet).getByTestId('doc-settled-bills');
      expect(within(settled).getByText('Restaurant bills settled')).toBeInTheDocument();
      expect(within(settled).getByText('R-12')).toBeInTheDocument();
      expect(within(settled).getByText('₹505')).toBeInTheDocument();
      expect(within(settled).getByText('Total received')).toBeInTheDocument();
      expect(within(settled).getByText('₹5,505')).toBeInTheDocument();
      cleanup();
    }
    expect(within(page(A4_INVOICE)).queryByText('Total received')).toBeNull();
  });

  it('lays out the kitchen ticket with quantities and no money, marked when it is an add-on', () => {
    const ticket = {
      addOn: true,
      time: '14:05',
      table: 'T-4',
      waiter: 'Ravi',
      service: 'Inside — Room 101',
      items: [{ name: 'Masala Dosa', qty: 3, note: '' }],
    };
    const sheet = page({ ...A4_INVOICE, layout: 'roll_80mm', type: 'kot', badge: 'Kitchen Order Ticket', finance: null, ticket });
    expect(sheet).toHaveAttribute('data-layout', 'roll_80mm');
    for (const text of ['Kitchen Order Ticket', 'ADD-ON', 'T-4', 'Ravi', 'Inside — Room 101', 'Masala Dosa', '3']) {
      expect(within(sheet).getByText(text)).toBeInTheDocument();
    }
    expect(sheet.textContent).not.toMatch(/₹/);
  });
});
