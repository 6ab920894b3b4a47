import { describe, expect, it } from 'vitest';
import type { RoomCard } from '../frontofficeCommands';
import { arrowTarget, groupByFloor, housekeepingWording } from './receptionView';

const card = (id: string, floor: string): RoomCard => ({
  id,
  number: id,
  floor,
  typeId: '1',
  typeName: 'Standard',
  status: 'available',
  bookingId: null,
  click: 'register',
});

describe('reception grid helpers', () => {
  it('groups cards by floor in the order floors first appear', () => {
    const groups = groupByFloor([card('201', '2nd'), card('101', '1st'), card('202', '2nd')]);
    expect(groups.map((g) => [g.floor, g.rooms.map((r) => r.id)])).toEqual([
      ['2nd', ['201', '202']],
      ['1st', ['101']],
    ]);
  });

  it('words the housekeeping dialog by the trimmed note', () => {
    expect(housekeepingWording({ status: 'cleaning', number: '101' }, '  ')).toEqual({
      title: 'Room 101 — Housekeeping',
      fieldNote: '(leave blank to mark available immediately)',
      noteRequired: false,
      hint: 'No note → marked available (green)',
      apply: '✓ Mark as Available',
      flags: false,
      canApply: true,
    });
    expect(housekeepingWording({ status: 'maintenance', number: '101' }, ' tap leaking')).toMatchObject({
      hint: 'Will be flagged for maintenance (red)',
      apply: '🔧 Flag for Maintenance',
    });
  });

  it.each([
    ['', false, 'Describe the issue to take the room out of order'],
    ['   ', false, 'Describe the issue to take the room out of order'],
    [' tap leaking', true, 'Will be flagged for maintenance (red)'],
  ])('on a free room waits for a note: %j → can apply %s', (note, canApply, hint) => {
    expect(housekeepingWording({ status: 'available', number: '103' }, note)).toEqual({
      title: 'Room 103 — Mark for Maintenance',
      noteRequired: true,
      hint,
      apply: '🔧 Flag for Maintenance',
      flags: true,
      canApply,
    });
  });

  it.each([
    ['ArrowRight', 0, 1],
    ['ArrowLeft', 0, null],
    ['ArrowDown', 1, 5],
    ['ArrowDown', 6, null],
    ['ArrowUp', 5, 1],
    ['Enter', 2, null],
  ])('moves %s from %i to %s on a 4-column grid of 8', (key, from, to) => {
    expect(arrowTarget(key, from, 8, 4)).toBe(to);
  });
});
