// Rupee amounts as printed: whole rupees, Indian digit grouping, and the
// amount in words. The core has the same two functions; both are held to the
// shared vectors in tests/vectors/amounts.json.

const RUPEE_SIGN = '₹';

/** Digits of the rounded absolute amount (halves upwards); anything that is not a finite number counts as 0. */
function wholeRupeeDigits(amount: unknown): string {
  if (typeof amount !== 'number' || !Number.isFinite(amount)) return '0';
  const whole = Math.floor(Math.abs(amount) + 0.5);
  // BigInt gives every digit, where String(1e21) would give "1e+21".
  return Number.isFinite(whole) ? BigInt(whole).toString() : '0';
}

/** "1234567" → "12,34,567": the last three digits, then pairs. */
function groupIndian(digits: string): string {
  if (digits.length <= 3) return digits;
  const head = digits.slice(0, -3);
  const pairs = head.replace(/\B(?=(\d{2})+$)/g, ',');
  return `${pairs},${digits.slice(-3)}`;
}

/** "₹1,35,72,468" (or "1,35,72,468" without the symbol). The sign is never shown. */
export function formatRupees(amount: unknown, withSymbol = true): string {
  const grouped = groupIndian(wholeRupeeDigits(amount));
  return withSymbol ? RUPEE_SIGN + grouped : grouped;
}

const UNITS = [
  '',
  'One',
  'Two',
  'Three',
  'Four',
  'Five',
  'Six',
  'Seven',
  'Eight',
  'Nine',
  'Ten',
  'Eleven',
  'Twelve',
  'Thirteen',
  'Fourteen',
  'Fifteen',
  'Sixteen',
  'Seventeen',
  'Eighteen',
  'Nineteen',
];
const TENS = ['', '', 'Twenty', 'Thirty', 'Forty', 'Fifty', 'Sixty', 'Seventy', 'Eighty', 'Ninety'];

/** 0–99; empty for 0. */
function twoDigitWords(n: number): string {
  if (n < 20) return UNITS[n] ?? '';
  const unit = n % 10;
  const tens = TENS[Math.floor(n / 10)] ?? '';
  return unit === 0 ? tens : `${tens} ${UNITS[unit] ?? ''}`;
}

/** 0–999; empty for 0. */
function threeDigitWords(n: number): string {
  const hundreds = Math.floor(n / 100);
  const tail = twoDigitWords(n % 100);
  const head = hundreds === 0 ? '' : `${UNITS[hundreds] ?? ''} Hundred`;
  return head && tail ? `${head} ${tail}` : head + tail;
}

/**
 * Crore, lakh, thousand and the last three digits, each worded when not
 * zero. The crore count is worded by the same rule, so amounts of one
 * hundred crore and more read naturally ("One Thousand Two Hundred Crore",
 * "One Lakh Crore").
 */
function indianWords(digits: string): string {
  const rest = Number(digits.slice(-3));
  const thousand = Number(digits.slice(-5, -3) || '0');
  const lakh = Number(digits.slice(-7, -5) || '0');
  const crore = digits.length > 7 ? digits.slice(0, -7) : '';
  const parts = [
    crore && `${indianWords(crore)} Crore`,
    lakh && `${twoDigitWords(lakh)} Lakh`,
    thousand && `${twoDigitWords(thousand)} Thousand`,
    threeDigitWords(rest),
  ];
  return parts.filter((part): part is string => typeof part === 'string' && part !== '').join(' ');
}

/** "Rupees One Hundred Five Only", of the rounded absolute amount; not a finite number reads as zero. */
export function amountInWords(amount: unknown): string {
  const words = indianWords(wholeRupeeDigits(amount));
  return `Rupees ${words || 'Zero'} Only`;
}
