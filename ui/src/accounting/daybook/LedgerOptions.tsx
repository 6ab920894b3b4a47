import type { LedgerGroupRow, LedgerRow } from '../accountingCommands';

/** Ledgers grouped under their group names; groups without ledgers are left out. */
export function LedgerOptions({ ledgers, groups, first }: { ledgers: LedgerRow[]; groups: LedgerGroupRow[]; first: string }) {
  const named = groups
    .map((group) => ({ group, members: ledgers.filter((ledger) => ledger.groupId === group.id) }))
    .filter(({ members }) => members.length > 0);
  const ungrouped = ledgers.filter((ledger) => !groups.some((group) => group.id === ledger.groupId));
  return (
    <>
      <option value="">{first}</option>
      {named.map(({ group, members }) => (
        <optgroup key={group.id} label={group.name}>
          {members.map((ledger) => (
            <option key={ledger.id} value={ledger.id}>
              {ledger.name}
            </option>
          ))}
        </optgroup>
      ))}
      {ungrouped.length > 0 && (
        <optgroup label="—">
          {ungrouped.map((ledger) => (
            <option key={ledger.id} value={ledger.id}>
              {ledger.name}
            </option>
          ))}
        </optgroup>
      )}
    </>
  );
}
