// How one night's free-room count from the core reads in the availability chart.

export type FreeRoomsTone = 'free' | 'full' | 'over' | 'unknown';

export interface FreeRoomsCell {
  /** What the cell shows: the count, "Full", "−2 over", or "—" for a night the core left out. */
  text: string;
  /** The same in words, for assistive tools. */
  words: string;
  tone: FreeRoomsTone;
}

/** "1 room", "5 rooms". */
export const roomCount = (n: number) => `${n} ${n === 1 ? 'room' : 'rooms'}`;

export function freeRoomsCell(free: number | undefined): FreeRoomsCell {
  if (free === undefined) return { text: '\u2014', words: 'not known', tone: 'unknown' };
  if (free > 0) return { text: String(free), words: `${roomCount(free)} free`, tone: 'free' };
  if (free === 0) return { text: 'Full', words: 'full', tone: 'full' };
  return { text: `\u2212${-free} over`, words: `overbooked by ${roomCount(-free)}`, tone: 'over' };
}
