// What the chart's forms accept while typing; the core decides the rest.

/** An opening balance keeps only digits and points as typed. */
export function openingBalanceTyped(text: string): string {
  return text.replace(/[^0-9.]/g, '');
}

/** Empty or unreadable means 0. */
export function openingBalanceOf(text: string): number {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) && value >= 0 ? value : 0;
}
