// Presentation helpers of the Reception grid (no business rules: the core
// decides statuses, holders and what a click does).

import type { RoomCard } from '../frontofficeCommands';

export interface FloorGroup {
  floor: string;
  rooms: RoomCard[];
}

/** Cards grouped by floor, floors in the order their first room appears. */
export function groupByFloor(rooms: RoomCard[]): FloorGroup[] {
  const groups: FloorGroup[] = [];
  for (const room of rooms) {
    let group = groups.find((g) => g.floor === room.floor);
    if (!group) {
      group = { floor: room.floor, rooms: [] };
      groups.push(group);
    }
    group.rooms.push(room);
  }
  return groups;
}

export interface HousekeepingWording {
  title: string;
  /** The note field's aside; a free room's note is required instead, as a blank one does nothing. */
  fieldNote?: string;
  noteRequired: boolean;
  hint: string;
  apply: string;
  flags: boolean;
  /** False while applying would change nothing (a blank note on a free room). */
  canApply: boolean;
}

const FLAG_APPLY = '🔧 Flag for Maintenance';

/**
 * The dialog's wording follows the room and the note as typed. A room in
 * cleaning or maintenance is flagged with a note or marked available without
 * one; a free room can only be taken out of order, so it waits for a note.
 */
export function housekeepingWording(room: Pick<RoomCard, 'status' | 'number'>, note: string): HousekeepingWording {
  const free = room.status === 'available';
  const base = free
    ? { title: `Room ${room.number} — Mark for Maintenance`, noteRequired: true }
    : { title: `Room ${room.number} — Housekeeping`, fieldNote: '(leave blank to mark available immediately)', noteRequired: false };
  if (note.trim()) return { ...base, hint: 'Will be flagged for maintenance (red)', apply: FLAG_APPLY, flags: true, canApply: true };
  if (free) return { ...base, hint: 'Describe the issue to take the room out of order', apply: FLAG_APPLY, flags: true, canApply: false };
  return { ...base, hint: 'No note → marked available (green)', apply: '✓ Mark as Available', flags: false, canApply: true };
}

/** The index a grid arrow key moves to from `index`, or null at an edge. */
export function arrowTarget(key: string, index: number, count: number, columns: number): number | null {
  const steps: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns };
  const step = steps[key];
  if (step === undefined) return null;
  const next = index + step;
  return next >= 0 && next < count ? next : null;
}
