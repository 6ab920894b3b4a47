import { CalendarCheck } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useSession } from '../../access/useSession';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { setRoomClickHandler } from '../catalogue/roomClick';
import { ArrivalsPanel } from './ArrivalsPanel';
import { arrivalsList, type ArrivalRow } from './registrationCommands';
import { registrationRequest } from './registrationView';
import { useBookingForm, type OpenBooking } from './useBookingForm';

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
  const canEdit = hasPermission('edit_booking');
  const [arrivals, setArrivals] = useState<ArrivalRow[]>([]);
  const [arrivalsOpen, setArrivalsOpen] = useState(false);

  const loadArrivals = useCallback(
    () =>
      arrivalsList().then(
        (answer) => setArrivals(answer.rows),
        (err: unknown) => {
          notify.error('Could not load arrivals: ', err);
        },
      ),
    [notify],
  );

  useEffect(() => {
    void loadArrivals();
  }, [loadArrivals]);

  const form = useBookingForm({
    onChanged: () => {
      onChanged();
      void loadArrivals();
    },
  });
  const { open: openBooking } = form;
  const openForm = useCallback(
    async (bookingId: string | null, how: OpenBooking) => {
      setArrivalsOpen(false);
      await openBooking(bookingId, how);
    },
    [openBooking],
  );

  // Room clicks from the grid: a free room registers, an occupied one opens its stay.
  useEffect(() => {
    if (!canEdit) return undefined;
    return setRoomClickHandler((card) => {
      if (card.click === 'register') void openForm(null, { rooms: [card.id] });
      else if (card.bookingId) void openForm(card.bookingId, {});
    });
  }, [canEdit, openForm]);

  // The navigation's check-in link and the bookingId link, used once.
  useEffect(() => {
    const request = registrationRequest(location.search);
    if (!request.checkin && !request.bookingId) return;
    void navigate(location.pathname, { replace: true });
    if (!canEdit) return;
    // A link from elsewhere is a request from outside the desk: answering it opens the form.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    if (request.checkin) void openForm(null, {});
    else if (request.bookingId) void openForm(request.bookingId, { askPasskey: true });
  }, [canEdit, location.pathname, location.search, navigate, openForm]);

  return (
    <>
      <Button icon={<CalendarCheck />} onClick={() => void loadArrivals().then(() => setArrivalsOpen(true))} data-testid="arrivals-button">
        Arrivals <span className="rv-arrivals__count">{arrivals.length}</span>
      </Button>
      {arrivalsOpen && (
        <ArrivalsPanel
          rows={arrivals}
          onClose={() => setArrivalsOpen(false)}
          onEdit={(id) => (canEdit ? void openForm(id, { askPasskey: true }) : notify.info('You may not edit bookings'))}
          onPrint={(row) => void form.showReceipt(row.bookingId, row.advance)}
        />
      )}
      {form.dialogs}
    </>
  );
}
