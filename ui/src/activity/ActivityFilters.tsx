import { Search } from 'lucide-react';
import { isoDate } from '../lib/format/dateTime';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { ACTION_OPTIONS, CATEGORY_OPTIONS, PERIOD_OPTIONS, type AuditPeriod } from './auditLogCommands';
import type { AuditFilters } from './useAuditLog';

export function initialFilters(): AuditFilters {
  const today = isoDate(new Date());
  return { search: '', category: '', action: '', period: 'all', from: today, to: today };
}

/** Search, category, action and period; every change goes to the core as a new question. */
export function ActivityFilters({ value, onChange }: { value: AuditFilters; onChange(next: AuditFilters): void }) {
  const set = (fields: Partial<AuditFilters>) => onChange({ ...value, ...fields });

  function choosePeriod(period: AuditPeriod) {
    // A custom period starts as today, whatever was picked before.
    if (period === 'custom') {
      const today = isoDate(new Date());
      set({ period, from: today, to: today });
    } else {
      set({ period });
    }
  }

  return (
    <div className="rv-activity-filters" role="search" aria-label="Filter the activity log">
      <div className="rv-activity-filters__search">
        <Search aria-hidden="true" />
        <TextInput
          type="search"
          aria-label="Search"
          placeholder="Search summary, ID, user name…"
          value={value.search}
          onChange={(event) => set({ search: event.target.value })}
        />
      </div>
      <Select aria-label="Category" value={value.category} onChange={(event) => set({ category: event.target.value })}>
        <option value="">All categories</option>
        {CATEGORY_OPTIONS.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </Select>
      <Select aria-label="Action" value={value.action} onChange={(event) => set({ action: event.target.value })}>
        <option value="">All actions</option>
        {ACTION_OPTIONS.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </Select>
      <Select aria-label="Period" value={value.period} onChange={(event) => choosePeriod(event.target.value as AuditPeriod)}>
        {PERIOD_OPTIONS.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </Select>
      {value.period === 'custom' && (
        <div className="rv-activity-filters__range">
          <Field label="From">
            {(control) => (
              <TextInput
                {...control}
                type="date"
                value={value.from}
                max={value.to || undefined}
                onChange={(event) => set({ from: event.target.value })}
              />
            )}
          </Field>
          <Field label="To">
            {(control) => (
              <TextInput
                {...control}
                type="date"
                value={value.to}
                min={value.from || undefined}
                onChange={(event) => set({ to: event.target.value })}
              />
            )}
          </Field>
        </div>
      )}
    </div>
  );
}
