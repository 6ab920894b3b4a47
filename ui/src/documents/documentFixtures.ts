// Prepared documents as the core answers them, for the view tests.

import type { PreparedDocument } from './preparedDocument';

export const A4_INVOICE: PreparedDocument = {
  layout: 'a4',
  type: 'invoice',
  badge: 'Tax Invoice',
  heading: 'Hotel Lakeview',
  subHeader: 'Official Hospitality Protocol',
  companyLines: ['12 Lake Road, Udaipur', '9876543210'],
  gstnLine: 'GSTN: 08ABCDE1234F1Z5',
  reference: '240412-HL-0007',
  date: '14 April 2024',
  arrival: 'IN: 12 Apr 2024 (14:00)',
  checkout: 'OUT: 14 Apr 2024 (11:00)',
  nights: '2 Nights',
  guest: { name: 'Asha Verma', address: '4 Park Street, Kolkata', phone: '9123456780', idProof: 'Aadhaar: 1234 5678 9012' },
  rooms: 'Room 101, 102',
  nightsBooked: '2 Nights Booked',
  members: '2 Males + 1 Child',
  purpose: 'Leisure',
  route: 'Jaipur → Mumbai',
  referenceBy: 'Travel desk',
  finance: {
    costs: [
      { label: 'Room Accomodation(2 Nights)', subLabel: null, amount: '₹7,000' },
      { label: 'Less: Advance Payment Adjusted', subLabel: '(CASH · 12 Apr 2024)', amount: '₹2,000' },
    ],
    totalLabel: 'Net Settlement',
    total: '₹5,000',
    amountInWords: 'Rupees Five Thousand Only',
    settledBills: null,
    totalReceived: null,
  },
  paymentMode: 'CASH',
  narration: 'Late check-out approved',
  preparedBy: 'Prepared by: Meera Nair',
  footerText: 'Thank you for your visit.',
  ticket: null,
};

export const HALF_A4_ADVANCE: PreparedDocument = {
  ...A4_INVOICE,
  layout: 'half_a4',
  type: 'advance',
  badge: 'Advance Receipt',
  subHeader: null,
  nights: '2 NIGHTS',
  rooms: 'Room 101, 102',
  nightsBooked: null,
  referenceBy: null,
  finance: {
    costs: [{ label: 'Advance Payment Received', subLabel: null, amount: '₹2,000' }],
    totalLabel: 'Net Payable',
    total: '₹2,000',
    amountInWords: 'Rupees Two Thousand Only',
    settledBills: null,
    totalReceived: null,
  },
};
