import { BedDouble, ChevronLeft, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { addDays, dayMonthYear, isoDate } from '../../lib/format/dateTime';
import { Button } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { PageHeader } from '../../lib/ui/PageHeader';
import { Skeleton } from '../../lib/ui/Skeleton';
import { useLoaded } from '../../lib/useLoaded';
import { ControlPanelButton } from '../catalogue/ControlPanelButton';
import { availabilityChart, type AvailabilityChart } from '../frontofficeCommands';
import { AvailabilityGrid } from './AvailabilityGrid';
import './AvailabilityScreen.css';

const NIGHTS = 14;
const WEEK = 7;

const today = () => isoDate(new Date());

function ChartSkeleton() {
  return (
    <div className="rv-availability__loading" role="status" aria-label="Loading availability" aria-busy="true">
      {[0, 1, 2, 3].map((row) => (
        <div key={row} className="rv-availability__loading-row">
          <Skeleton width={160} height={16} />
          <Skeleton height={16} />
        </div>
      ))}
    </div>
  );
}

/** How many rooms of each type are still free on the nights ahead, two weeks at a time. */
export default function AvailabilityScreen() {
  const [from, setFrom] = useState(today);
  const [chart] = useLoaded<AvailabilityChart>(() => availabilityChart(from, NIGHTS), [from], 'Could not load availability: ');
  const first = chart?.dates[0];
  const last = chart?.dates.at(-1);

  return (
    <div className="rv-availability" data-testid="availability">
      <PageHeader
        eyebrow="Front Office"
        title="Availability"
        purpose="Rooms of each type still free on the nights ahead, after stays in house and reservations."
        action={
          <div className="rv-availability__nav" role="group" aria-label="Nights shown">
            <Button icon={<ChevronLeft />} onClick={() => setFrom((day) => addDays(day, -WEEK))}>
              Previous week
            </Button>
            <Button disabled={from === today()} onClick={() => setFrom(today())}>
              Today
            </Button>
            <Button onClick={() => setFrom((day) => addDays(day, WEEK))}>
              Next week
              <ChevronRight className="rv-availability__after-icon" aria-hidden="true" />
            </Button>
          </div>
        }
      />

      {!chart ? (
        <ChartSkeleton />
      ) : chart.types.length === 0 ? (
        <EmptyState icon={<BedDouble />} title="No room types yet" action={<ControlPanelButton />}>
          Add room types and their rooms in Settings, under Room Types; the rooms free each night then show here.
        </EmptyState>
      ) : (
        <>
          {first && last && (
            <p className="rv-availability__range num">
              {dayMonthYear(first)} – {dayMonthYear(last)}
            </p>
          )}
          <AvailabilityGrid chart={chart} today={today()} busy={first !== from} />
        </>
      )}
    </div>
  );
}
