import { describe, expect, it } from 'vitest';
import { dayMonthYear, formatBackupCreated, formatDateTime } from './dateTime';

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
