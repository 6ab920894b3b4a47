import { useState, type ReactNode } from 'react';
import { printPage } from '../printPage';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import type { LedgerGroupRow, LedgerRow } from '../accountingCommands';
import { voucherDelete, type DayBookRow, type Notice } from './daybookCommands';
import { VoucherDetailsDialog } from './VoucherDetailsDialog';
import { VoucherFormDialog } from './VoucherFormDialog';

export interface VoucherActionsOptions {
  ledgers: LedgerRow[];
  groups: LedgerGroupRow[];
  canEdit: boolean;
  /** Reads the list again after an edit or a deletion. */
  onChanged(): void | Promise<void>;
  /** The date an edited voucher now carries, for a list that follows it. */
  onEdited?(date: string): void;
  onLedgersChanged?(): void;
}

export interface VoucherActions {
  showDetails(row: DayBookRow): void;
  edit(row: DayBookRow): Promise<void>;
  remove(row: DayBookRow): Promise<void>;
  /** The details, edit form and passkey dialogs, to render once in the view. */
  dialogs: ReactNode;
}

export function showNotices(notify: ReturnType<typeof useNotices>, notices: Notice[]) {
  for (const notice of notices) {
    if (notice.level === 'warning') notify.warn(notice.text);
    else notify.success(notice.text);
  }
}

/**
 * Opening, editing and deleting one posted voucher, the same from the day book
 * and from a ledger statement: the passkey is asked while the lock is on, a
 * booking's posting is edited from its booking, a deletion is confirmed.
 */
export function useVoucherActions({ ledgers, groups, canEdit, onChanged, onEdited, onLedgersChanged }: VoucherActionsOptions): VoucherActions {
  const notify = useNotices();
  const confirm = useConfirm();
  const passkey = usePasskeyPrompt();
  const [details, setDetails] = useState<DayBookRow | null>(null);
  const [editing, setEditing] = useState<{ row: DayBookRow; passkey: string | null } | null>(null);

  async function edit(row: DayBookRow) {
    if (row.bookingId) {
      notify.info(
        `This entry is linked to booking ${row.bookingId}. Edit the booking in Reception → History — the ledger will refresh automatically.`,
        7000,
      );
      return;
    }
    const key = await passkey.askIfLocked('Authorization Required', 'Enter passkey');
    if (key === undefined) return;
    setDetails(null);
    setEditing({ row, passkey: key });
  }

  async function remove(row: DayBookRow) {
    const key = await passkey.askIfLocked('Security Clearance', 'Deletion action');
    if (key === undefined) return;
    const yes = await confirm({
      title: 'Delete Entry',
      message:
        key === null
          ? 'Are you sure you want to delete this accounting entry? This cannot be undone.'
          : 'Are you sure? This accounting entry will be permanently removed.',
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    try {
      showNotices(notify, (await voucherDelete(row.id, key)).notices);
      setDetails(null);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not delete the entry'));
    }
    await onChanged();
  }

  const dialogs = (
    <>
      {editing && (
        <VoucherFormDialog
          ledgers={ledgers}
          groups={groups}
          editing={editing}
          startTime=""
          onPosted={(date) => {
            onEdited?.(date);
            void onChanged();
          }}
          onClose={() => setEditing(null)}
          onLedgersChanged={() => onLedgersChanged?.()}
        />
      )}
      {details && (
        <VoucherDetailsDialog
          row={details}
          canEdit={canEdit}
          onEdit={() => void edit(details)}
          onDelete={() => void remove(details)}
          onPrint={() => void printPage(notify)}
          onClose={() => setDetails(null)}
        />
      )}
      {passkey.dialog}
    </>
  );

  return { showDetails: setDetails, edit, remove, dialogs };
}
