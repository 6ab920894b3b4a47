import { CalendarCheck } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useSession } from '../../access/useSession';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import { reloadInterfaceAfter } from '../../lib/reloadInterface';
import { Button } from '../../lib/ui/Button';
import { setRoomClickHandler } from '../roomClick';
import { ArrivalsPanel } from './ArrivalsPanel';
import { PaperDialog, type Paper } from './PaperDialog';
import {
  advanceReceiptDocument,
  arrivalsList,
  registrationForm,
  type ArrivalRow,
  type FormAnswer,
  type SavedRegistration,
} from './registrationCommands';
import { RegistrationDialog } from './RegistrationDialog';
import { registrationRequest } from './registrationView';

interface Open {
  answer: FormAnswer;
  passkey: string | null;
}

/**
 * Reception's registration desk: the "Arrivals" button and panel, the form
 * from every entry point (room clicks, the check-in link, "Edit", the
 * bookingId link) and the advance receipt after a save.
 */
export function RegistrationDesk({ onChanged }: { onChanged(): void }) {
  const notify = useNotices();
  const navigate = useNavigate();
  const location = useLocation();
  const { hasPermission } = useSession();
  const passkeyPrompt = usePasskeyPrompt();
  const canEdit = hasPermission('edit_booking');
  const [arrivals, setArrivals] = useState<ArrivalRow[]>([]);
  const [arrivalsOpen, setArrivalsOpen] = useState(false);
  const [open, setOpen] = useState<Open | null>(null);
  const [receipt, setReceipt] = useState<Paper | null>(null);

  const loadArrivals = useCallback(async () => {
    try {
      setArrivals((await arrivalsList()).rows);
    } catch (err) {
      notify.error('Could not load arrivals: ', err);
    }
  }, [notify]);

  useEffect(() => {
    void loadArrivals();
  }, [loadArrivals]);

  const openForm = useCallback(
    async (bookingId: string | null, rooms: string[], askPasskey: boolean) => {
      try {
        const answer = await registrationForm(bookingId);
        let passkey: string | null = null;
        if (askPasskey && answer.passkeyRequired) {
          const typed = await passkeyPrompt.askIfLocked('Security Clearance', 'Deletion action');
          if (typed === undefined) return;
          passkey = typed;
        }
        if (answer.warning) notify.warn(answer.warning, 6000);
        if (rooms.length > 0) answer.form = { ...answer.form, roomIds: rooms };
        setArrivalsOpen(false);
        setOpen({ answer, passkey });
      } catch (err) {
        notify.error('Could not open the booking: ', err);
      }
    },
    [notify, passkeyPrompt],
  );

  // Room clicks from the grid: a free room registers, an occupied one opens its stay.
  useEffect(() => {
    if (!canEdit) return undefined;
    return setRoomClickHandler((card) => {
      if (card.click === 'register') void openForm(null, [card.id], false);
      else if (card.bookingId) void openForm(card.bookingId, [], false);
    });
  }, [canEdit, openForm]);

  // The navigation's check-in link and the history's edit link, used once.
  useEffect(() => {
    const request = registrationRequest(location.search);
    if (!request.checkin && !request.bookingId) return;
    void navigate(location.pathname, { replace: true });
    if (!canEdit) return;
    if (request.checkin) void openForm(null, [], false);
    else if (request.bookingId) void openForm(request.bookingId, [], true);
  }, [canEdit, location.pathname, location.search, navigate, openForm]);

  async function showReceipt(bookingId: string, total: number) {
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
  }

  function saved(result: SavedRegistration) {
    setOpen(null);
    onChanged();
    void loadArrivals();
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

  return (
    <>
      <Button icon={<CalendarCheck />} onClick={() => void loadArrivals().then(() => setArrivalsOpen(true))} data-testid="arrivals-button">
        Arrivals <span className="rv-arrivals__count">{arrivals.length}</span>
      </Button>
      {arrivalsOpen && (
        <ArrivalsPanel
          rows={arrivals}
          onClose={() => setArrivalsOpen(false)}
          onEdit={(id) => (canEdit ? void openForm(id, [], true) : notify.info('You may not edit bookings'))}
          onPrint={(row) => void showReceipt(row.bookingId, row.advance)}
        />
      )}
      {open && (
        <RegistrationDialog
          answer={open.answer}
          readOnly={!canEdit}
          passkey={open.passkey}
          onClose={() => setOpen(null)}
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
            reloadInterfaceAfter(80);
          }}
        />
      )}
      {passkeyPrompt.dialog}
    </>
  );
}
