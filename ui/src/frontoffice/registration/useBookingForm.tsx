import { useCallback, useState, type ReactNode } from 'react';
import { useSession } from '../../access/useSession';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import { PaperDialog, type Paper } from './PaperDialog';
import { advanceReceiptDocument, registrationForm, type FormAnswer, type SavedRegistration } from './registrationCommands';
import { RegistrationDialog } from './RegistrationDialog';

export interface OpenBooking {
  /** Ask the passkey first when the core says this booking needs it ("Edit", the bookingId link, Arrivals). */
  askPasskey?: boolean;
  /** "View" and "Print Preview": the form without submit. */
  readOnly?: boolean;
  /** "Print Preview": the preview dialog opens over the read-only form. */
  preview?: boolean;
  /** Rooms chosen before the form opened (a click on a free room). */
  rooms?: string[];
}

interface Open {
  answer: FormAnswer;
  passkey: string | null;
  readOnly: boolean;
  preview: boolean;
}

export interface BookingForm {
  /** Opens the form for a new registration (null) or a stored booking. */
  open(bookingId: string | null, how?: OpenBooking): Promise<void>;
  /** Opens the advance receipt of a stored booking. */
  showReceipt(bookingId: string, advance: number): Promise<void>;
  /** The form, receipt and passkey dialogs, to be rendered by the screen that opens them. */
  dialogs: ReactNode;
}

/**
 * The registration form as every Reception entry point opens it (room
 * clicks, the check-in link, Arrivals, the History actions), with the
 * advance receipt that follows a save. `onChanged` reads the opening
 * screen's data again: after a save and when the form or a paper closes,
 * leaving everything else on that screen as it was.
 */
export function useBookingForm({ onChanged }: { onChanged(): void }): BookingForm {
  const notify = useNotices();
  const { hasPermission } = useSession();
  const passkeyPrompt = usePasskeyPrompt();
  const canEdit = hasPermission('edit_booking');
  const [open, setOpen] = useState<Open | null>(null);
  const [receipt, setReceipt] = useState<Paper | null>(null);

  const openBooking = useCallback(
    async (bookingId: string | null, how: OpenBooking = {}) => {
      const readOnly = Boolean(how.readOnly) || !canEdit;
      try {
        const answer = await registrationForm(bookingId);
        let passkey: string | null = null;
        if (!readOnly && how.askPasskey && answer.passkeyRequired) {
          const typed = await passkeyPrompt.askIfLocked('Security Clearance', 'Deletion action', 'Confirm Delete');
          if (typed === undefined) return;
          passkey = typed;
        }
        if (answer.warning) notify.warn(answer.warning, 6000);
        if (how.rooms && how.rooms.length > 0) answer.form = { ...answer.form, roomIds: how.rooms };
        setOpen({ answer, passkey, readOnly, preview: Boolean(how.preview) });
      } catch (err) {
        notify.error('Could not open the booking: ', err);
      }
    },
    [canEdit, notify, passkeyPrompt],
  );

  const showReceipt = useCallback(
    async (bookingId: string, total: number) => {
      if (!bookingId) {
        notify.error('Cannot print receipt — booking has no reference number. Save the booking first.');
        return;
      }
      try {
        const document = await advanceReceiptDocument(bookingId);
        setReceipt({
          document,
          kind: 'advance',
          total,
          guestName: document.guest?.name ?? '',
          email: '',
          phone: document.guest?.phone ?? '',
        });
      } catch (err) {
        notify.error(errorMessage(err));
      }
    },
    [notify],
  );

  function saved(result: SavedRegistration) {
    setOpen(null);
    onChanged();
    notify.success(`Booking ${result.booking.id} saved`);
    if (result.receipt) {
      const text = (v: unknown) => (typeof v === 'string' ? v : '');
      setReceipt({
        document: result.receipt,
        kind: 'advance',
        total: Number(result.booking.advancePayment ?? 0),
        guestName: text(result.customer.name),
        email: text(result.customer.email),
        phone: text(result.customer.phone),
      });
    }
  }

  const dialogs = (
    <>
      {open && (
        <RegistrationDialog
          answer={open.answer}
          readOnly={open.readOnly}
          passkey={open.passkey}
          previewOnOpen={open.preview}
          onClose={() => {
            setOpen(null);
            if (open.readOnly) onChanged();
          }}
          onSaved={saved}
          onAdvanceReceipt={(id, advance) => void showReceipt(id, advance)}
        />
      )}
      {receipt && (
        <PaperDialog
          paper={receipt}
          title="Advance Receipt"
          printLabel="Print"
          testId="advance-receipt"
          onClose={() => {
            setReceipt(null);
            onChanged();
          }}
        />
      )}
      {passkeyPrompt.dialog}
    </>
  );

  return { open: openBooking, showReceipt, dialogs };
}
