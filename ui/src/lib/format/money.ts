// Amounts shown as stored: "₹" and the plain number, without grouping
// ("₹1300"), as the chart of accounts shows balances.

/** "₹1300"; anything that is not a finite number shows as "₹0". */
export function plainRupees(amount: unknown): string {
  return `₹${typeof amount === 'number' && Number.isFinite(amount) ? String(amount) : '0'}`;
}

/** "₹1300 Dr": a balance's size and side. */
export function balanceLabel(balance: { amount: number; side: string }): string {
  return `${plainRupees(balance.amount)} ${balance.side}`;
}
