// What a click on an available or occupied room opens. The registration
// form installs its handler here; until then the click only tells the user.

import type { RoomCard } from '../frontofficeCommands';

export type RoomClickHandler = (card: RoomCard) => void;

let handler: RoomClickHandler | null = null;

/** Installs the handler for "register" and "update" clicks; returns the uninstall function. */
export function setRoomClickHandler(next: RoomClickHandler): () => void {
  handler = next;
  return () => {
    if (handler === next) handler = null;
  };
}

export function roomClickHandler(): RoomClickHandler | null {
  return handler;
}
