import { describe, expect, it, vi } from 'vitest';
import { addDays, dayHeading, dayMonthYear, formatBackupCreated, formatDateTime } from './dateTime';

// The tests run with TZ=Asia/Kolkata (UTC+05:30), see vite.config.ts.

describe('the "Created" column of the backup list', () => {
  it.each([
    ['db_backup_1713787590123456789.json', '22 Apr 2024, 05:36 pm'],
    ['db_backup_1704047400000000000.json', '01 Jan 2024, 12:00 am'],
    // Digits beyond what a double holds exactly still give the right minute.
    ['db_backup_1735689599999999999.json', '01 Jan 2025, 05:29 am'],
    ['db_backup_1713787590123456789', '22 Apr 2024, 05:36 pm'],
    ['db_backup_old.json', '—'],
    ['db_backup_.json', '—'],
    ['backup_1713787590123456789.json', '—'],
  ])('%s reads %s', (name, shown) => {
    expect(formatBackupCreated(name)).toBe(shown);
  });
});

describe('local date and time of a moment', () => {
  it.each([
    ['2024-04-22T03:35:00.000Z', '22 Apr 2024 09:05'],
    ['2023-12-31T18:30:00.000Z', '01 Jan 2024 00:00'],
    [undefined, '—'],
    ['not a date', '—'],
  ])('%s is shown as %s', (iso, shown) => {
    expect(formatDateTime(iso)).toBe(shown);
  });
});

describe("a date field's day as the desk reads it", () => {
  it.each([
    ['2026-12-19', '19/12/2026'],
    ['2026-03-05', '05/03/2026'],
    ['', ''],
    ['2026-3-5', '2026-3-5'],
  ])('%s is shown as %s', (isoDay, shown) => {
    expect(dayMonthYear(isoDay)).toBe(shown);
  });
});

describe('calendar days counted forward and back', () => {
  it.each([
    ['2026-12-18', 7, '2026-12-25'],
    ['2026-12-28', 7, '2027-01-04'],
    ['2027-01-04', -7, '2026-12-28'],
    ['2028-02-26', 7, '2028-03-04'],
    ['2026-03-01', -1, '2026-02-28'],
    ['2026-12-18', 0, '2026-12-18'],
    ['18/12/2026', 7, '18/12/2026'],
  ])('%s and %i days is %s', (isoDay, days, shown) => {
    expect(addDays(isoDay, days)).toBe(shown);
  });

  // A day of local time is not 24 hours across a clock change.
  it('keeps to calendar days where the clocks change', () => {
    vi.stubEnv('TZ', 'Europe/London');
    try {
      expect(new Date(2026, 2, 29, 12).getTimezoneOffset()).toBe(-60);
      expect(addDays('2026-03-30', -1)).toBe('2026-03-29');
      expect(addDays('2026-10-25', 1)).toBe('2026-10-26');
    } finally {
      vi.unstubAllEnvs();
    }
  });
});

describe('a day heading a column of days', () => {
  it.each([
    ['2026-12-18', { weekday: 'Fri', dayMonth: '18 Dec', weekend: false }],
    ['2026-12-19', { weekday: 'Sat', dayMonth: '19 Dec', weekend: true }],
    ['2026-12-20', { weekday: 'Sun', dayMonth: '20 Dec', weekend: true }],
    ['2027-01-04', { weekday: 'Mon', dayMonth: '4 Jan', weekend: false }],
    ['2026-3-5', null],
  ])('%s', (isoDay, heading) => {
    expect(dayHeading(isoDay)).toEqual(heading);
  });
});
