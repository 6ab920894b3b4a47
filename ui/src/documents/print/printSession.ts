// The one place that decides which document goes on paper. Every mounted
// PrintArea registers here; only the newest one is drawn, so a dialog's
// receipt wins over the screen behind it and exactly one document prints.
// While `printOnPaper` runs, the document it was given is the one drawn.

import { flushSync } from 'react-dom';
import { onPrintEnded } from '../../lib/bridge';
import { printDocument } from '../documentCommands';
import type { PreparedDocument } from '../preparedDocument';

export interface PrintSnapshot {
  /** The newest mounted area, the only one that draws. */
  topArea: string | null;
  /** The document being printed right now, drawn instead of the area's own. */
  onPaper: PreparedDocument | null;
}

let areas: string[] = [];
let onPaper: PreparedDocument | null = null;
let snapshot: PrintSnapshot = { topArea: null, onPaper: null };
const listeners = new Set<() => void>();

function publish(): void {
  snapshot = { topArea: areas.at(-1) ?? null, onPaper };
  listeners.forEach((listener) => listener());
}

export function subscribePrint(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function printSnapshot(): PrintSnapshot {
  return snapshot;
}

/** Registers a print area; the returned function removes it. */
export function addPrintArea(id: string): () => void {
  areas = [...areas, id];
  publish();
  return () => {
    areas = areas.filter((area) => area !== id);
    publish();
  };
}

/**
 * Draws `doc` in the print area and hands the page to the window's print
 * dialog on the document's paper. Resolves with whether it was printed once
 * the window reports the dialog's end.
 */
export async function printOnPaper(doc: PreparedDocument): Promise<boolean> {
  if (onPaper) throw new Error('A document is already being printed');
  if (areas.length === 0) throw new Error('This screen has no print area');

  let stopWaiting = () => {};
  const ended = new Promise<boolean>((resolve) => {
    stopWaiting = onPrintEnded(resolve);
  });
  // The page must hold the document before the window starts printing it.
  flushSync(() => {
    onPaper = doc;
    publish();
  });
  try {
    await printDocument(doc.layout);
    return await ended;
  } finally {
    stopWaiting();
    onPaper = null;
    publish();
  }
}
