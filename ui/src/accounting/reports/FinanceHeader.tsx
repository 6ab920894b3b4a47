import { Select, TextInput } from '../../lib/ui/Input';
import { Button } from '../../lib/ui/Button';
import type { FinancialYear } from '../accountingCommands';
import { MONTHS } from '../../lib/format/dateTime';

/** The day book's period: a calendar year and month (0 = "All Year"), or a custom range. */
export interface Period {
  year: number;
  month: number;
  customRange: boolean;
  from: string;
  to: string;
}

export interface FinanceHeaderProps {
  years: FinancialYear[];
  /** "" = All Time. */
  yearId: string;
  onYearId(id: string): void;
  calendarYears: number[];
  period: Period;
  onPeriod(period: Period): void;
  atGateway: boolean;
  onGateway(): void;
  onQuickPost(): void;
  canEdit: boolean;
}

/** The Finance screen's header: financial year, the day book's period and the screen's two shortcuts. */
export function FinanceHeader(props: FinanceHeaderProps) {
  const { years, yearId, onYearId, calendarYears, period, onPeriod, atGateway, onGateway, onQuickPost, canEdit } = props;
  return (
    <div className="rv-finance-header" data-testid="finance-header">
      {years.length > 0 && (
        <label className="rv-finance-header__field">
          <span>FY</span>
          <Select aria-label="Financial year" value={yearId} onChange={(event) => onYearId(event.target.value)}>
            <option value="">All Time</option>
            {years.map((year) => (
              <option key={year.id} value={year.id}>
                {year.label}
                {year.isCurrent ? ' ★' : ''}
              </option>
            ))}
          </Select>
        </label>
      )}
      {yearId === '' && !period.customRange && (
        <>
          <Select aria-label="Month" value={period.month} onChange={(event) => onPeriod({ ...period, month: Number(event.target.value) })}>
            <option value={0}>All Year</option>
            {MONTHS.map((name, index) => (
              <option key={name} value={index + 1}>
                {name}
              </option>
            ))}
          </Select>
          <Select aria-label="Year" value={period.year} onChange={(event) => onPeriod({ ...period, year: Number(event.target.value) })}>
            {calendarYears.map((year) => (
              <option key={year} value={year}>
                {year}
              </option>
            ))}
          </Select>
        </>
      )}
      <Button
        size="sm"
        variant={period.customRange ? 'primary' : 'secondary'}
        aria-pressed={period.customRange}
        onClick={() => {
          // The range replaces the financial year and the month.
          if (!period.customRange) onYearId('');
          onPeriod({ ...period, customRange: !period.customRange, month: 0 });
        }}
      >
        Custom Range
      </Button>
      {period.customRange && (
        <>
          <label className="rv-finance-header__field">
            <span>From</span>
            <TextInput type="date" value={period.from} onChange={(event) => onPeriod({ ...period, from: event.target.value })} />
          </label>
          <label className="rv-finance-header__field">
            <span>To</span>
            <TextInput type="date" value={period.to} onChange={(event) => onPeriod({ ...period, to: event.target.value })} />
          </label>
        </>
      )}
      <span className="rv-finance-header__spacer" />
      {!atGateway && (
        <Button size="sm" variant="ghost" onClick={onGateway}>
          Esc: Gateway Of ERP
        </Button>
      )}
      {canEdit && (
        <Button size="sm" variant="ghost" onClick={onQuickPost}>
          Alt+N: Quick Post
        </Button>
      )}
    </div>
  );
}
