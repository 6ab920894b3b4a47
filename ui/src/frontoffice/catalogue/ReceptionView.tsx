import { BookOpenText, CalendarDays, Pencil, Search, Wrench } from 'lucide-react';
import { useRef, useState, type KeyboardEvent } from 'react';
import { useNavigate } from 'react-router';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessage, warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button, IconButton } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { Select, TextInput } from '../../lib/ui/Input';
import { PageHeader } from '../../lib/ui/PageHeader';
import { useLoaded } from '../../lib/useLoaded';
import { ROOM_STATUSES, receptionGrid, repairStuckRoom, type GridFilter, type ReceptionGrid, type RoomCard } from '../frontofficeCommands';
import { ControlPanelButton } from './ControlPanelButton';
import { HousekeepingDialog } from './HousekeepingDialog';
import { RegistrationDesk } from '../registration/RegistrationDesk';
import { arrowTarget, groupByFloor } from './receptionView';
import { roomClickHandler } from './roomClick';
import './ReceptionView.css';

const STATUS_FILTERS: GridFilter['status'][] = ['all', ...ROOM_STATUSES];

/** Reception's "Operations" view: every room with its status, and what a click on it does. */
export default function ReceptionView() {
  const notify = useNotices();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const [filter, setFilter] = useState<GridFilter>({ status: 'all', floor: '', search: '' });
  const [grid, load] = useLoaded<ReceptionGrid>(() => receptionGrid(filter), [filter], 'Could not load rooms: ');
  const [housekeeping, setHousekeeping] = useState<RoomCard | null>(null);
  const gridRef = useRef<HTMLDivElement>(null);

  async function repair(card: RoomCard) {
    if (!card.repair) return;
    const yes = await confirm({ title: card.repair.title, message: card.repair.message, confirmLabel: 'Reset to Available' });
    if (!yes) return;
    try {
      const { notice } = await repairStuckRoom(card.id);
      notify.success(notice);
    } catch (err) {
      notify.error(`Could not reset room ${card.number}: ${errorMessage(err)}`);
    }
    await load();
  }

  function open(card: RoomCard) {
    if (card.click === 'housekeeping') {
      setHousekeeping(card);
    } else if (card.click === 'repair') {
      void repair(card);
    } else {
      const handler = roomClickHandler();
      if (handler) handler(card);
      else
        notify.info(
          card.click === 'update'
            ? `Booking ${card.bookingId ?? ''} is not available here yet`
            : `Registration for room ${card.number} is not available here yet`,
        );
    }
  }

  function onGridKey(event: KeyboardEvent<HTMLDivElement>) {
    const cards = Array.from(gridRef.current?.querySelectorAll<HTMLButtonElement>('.rv-room-card') ?? []);
    const index = cards.indexOf(document.activeElement as HTMLButtonElement);
    const current = cards[index];
    if (!current) return;
    // Columns of the focused card's floor: the tiles sharing its first row.
    const floorGrid = current.closest('.rv-reception__grid');
    const row = floorGrid ? Array.from(floorGrid.children) : [current];
    const top = row[0]?.getBoundingClientRect().top ?? 0;
    const columns = Math.max(1, row.filter((c) => c.getBoundingClientRect().top === top).length);
    const target = arrowTarget(event.key, index, cards.length, columns);
    if (target === null) return;
    event.preventDefault();
    cards[target]?.focus();
  }

  return (
    <div className="rv-reception" data-testid="reception">
      <PageHeader
        eyebrow="Front Office"
        title="Operations"
        purpose="Live room status: register guests, open stays and keep rooms ready."
        action={
          <>
            <RegistrationDesk onChanged={() => void load()} />
            <Button icon={<BookOpenText />} onClick={() => void navigate('/guests')}>
              Guest Ledger
            </Button>
            <Button icon={<CalendarDays />} onClick={() => void navigate('/availability')}>
              Availability
            </Button>
            <ControlPanelButton />
          </>
        }
      />
      <div className="rv-reception__filters" role="toolbar" aria-label="Room filters">
        <div className="rv-reception__status-filter" role="group" aria-label="Status">
          {STATUS_FILTERS.map((status) => (
            <button
              key={status}
              type="button"
              className={`rv-chip rv-chip--${status}`}
              aria-pressed={filter.status === status}
              onClick={() => setFilter((f) => ({ ...f, status }))}
            >
              {status}
            </button>
          ))}
        </div>
        <Select aria-label="Floor" value={filter.floor} onChange={(e) => setFilter((f) => ({ ...f, floor: e.target.value }))}>
          <option value="">All Floors</option>
          {grid?.floors.map((floor, i) => (
            <option key={`${floor}-${i}`} value={floor}>
              {floor}
            </option>
          ))}
        </Select>
        <label className="rv-reception__search">
          <Search aria-hidden="true" />
          <TextInput
            aria-label="Room search"
            placeholder="Room search..."
            value={filter.search}
            onChange={(e) => setFilter((f) => ({ ...f, search: e.target.value }))}
          />
        </label>
      </div>

      {!grid ? (
        <p className="rv-reception__loading" role="status">
          Loading rooms…
        </p>
      ) : grid.empty ? (
        <EmptyState title={grid.empty.title}>{grid.empty.text}</EmptyState>
      ) : (
        <div className="rv-reception__floors" ref={gridRef} onKeyDown={onGridKey}>
          {groupByFloor(grid.rooms).map((group) => (
            <section key={group.floor} className="rv-reception__floor" aria-label={group.floor || 'No floor'}>
              <h2 className="rv-reception__floor-title">{group.floor || 'No floor'}</h2>
              <div className="rv-reception__grid">
                {group.rooms.map((card) => (
                  <div key={card.id} className="rv-room-tile">
                    <button
                      type="button"
                      className={`rv-room-card rv-room-card--${card.status}`}
                      data-testid={`room-${card.number}`}
                      aria-label={`Room ${card.number}, ${card.status}`}
                      onClick={() => open(card)}
                    >
                      <span className="rv-room-card__type">{card.typeName}</span>
                      <span className="rv-room-card__number">{card.number}</span>
                      <span className="rv-room-card__status">
                        {card.click === 'repair' && <Wrench aria-hidden="true" />}
                        {card.status}
                        {card.click === 'update' && <Pencil className="rv-room-card__edit" aria-label="Edit booking" />}
                      </span>
                      {card.maintenanceNote && <span className="rv-room-card__note">{card.maintenanceNote}</span>}
                    </button>
                    {card.status === 'available' && (
                      <IconButton
                        className="rv-room-tile__maintenance"
                        label={`Mark room ${card.number} for maintenance`}
                        icon={<Wrench />}
                        onClick={() => setHousekeeping(card)}
                      />
                    )}
                  </div>
                ))}
              </div>
            </section>
          ))}
        </div>
      )}

      {housekeeping && (
        <HousekeepingDialog
          room={housekeeping}
          onClose={() => setHousekeeping(null)}
          onApplied={() => {
            setHousekeeping(null);
            void load();
          }}
          onRefused={(err) => warnOrError(notify, err, 'Save failed: ')}
        />
      )}
    </div>
  );
}
