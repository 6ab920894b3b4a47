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
  hint: string;
  apply: string;
  flags: boolean;
}

/** The dialog's hint and button follow the note as typed. */
export function housekeepingWording(note: string): HousekeepingWording {
  return note.trim()
    ? { hint: 'Will be flagged for maintenance (red)', apply: '🔧 Flag for Maintenance', flags: true }
    : { hint: 'No note → marked available (green)', apply: '✓ Mark as Available', flags: false };
}

/** The index a grid arrow key moves to from `index`, or null at an edge. */
export function arrowTarget(key: string, index: number, count: number, columns: number): number | null {
  const steps: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns };
  const step = steps[key];
  if (step === undefined) return null;
  const next = index + step;
  return next >= 0 && next < count ? next : null;
}
