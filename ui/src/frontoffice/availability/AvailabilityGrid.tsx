import { dayHeading } from '../../lib/format/dateTime';
import { Table } from '../../lib/ui/Table';
import type { AvailabilityChart } from '../frontofficeCommands';
import { freeRoomsCell, roomCount } from './freeRoomsCell';

interface Column {
  date: string;
  weekday: string;
  dayMonth: string;
  weekend: boolean;
}

function columnOf(date: string): Column {
  return { date, ...(dayHeading(date) ?? { weekday: '', dayMonth: date, weekend: false }) };
}

const weekendClass = (column: Column) => (column.weekend ? 'rv-availability__weekend' : undefined);

/** Room types down, nights across, each cell the rooms of that type the core says are still free that night. */
export function AvailabilityGrid({ chart, today, busy }: { chart: AvailabilityChart; today: string; busy: boolean }) {
  const columns = chart.dates.map(columnOf);
  return (
    <div className="rv-availability__chart" aria-busy={busy || undefined} data-testid="availability-grid">
      <Table label="Rooms free per night">
        <thead>
          <tr>
            <th scope="col" className="rv-availability__type-head">
              Room type
            </th>
            {columns.map((column) => (
              <th
                key={column.date}
                scope="col"
                className={weekendClass(column)}
                aria-current={column.date === today ? 'date' : undefined}
                data-date={column.date}
              >
                <span className="rv-availability__weekday">{column.weekday}</span> <span className="rv-availability__day">{column.dayMonth}</span>
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {chart.types.map((type) => (
            <tr key={type.roomTypeId}>
              <th scope="row" className="rv-availability__type">
                <span className="rv-availability__type-name">{type.name}</span>{' '}
                <span className="rv-availability__rooms num">{roomCount(type.rooms)}</span>
              </th>
              {columns.map((column, i) => {
                const cell = freeRoomsCell(type.free[i]);
                return (
                  <td
                    key={column.date}
                    className={['rv-availability__cell', `rv-availability__cell--${cell.tone}`, weekendClass(column)].filter(Boolean).join(' ')}
                    aria-label={`${type.name}, ${column.weekday} ${column.dayMonth}: ${cell.words}`}
                  >
                    {cell.text}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </Table>
    </div>
  );
}
