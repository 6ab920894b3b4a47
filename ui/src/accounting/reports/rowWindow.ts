// Long tables draw only the rows in view (plus a few either side): a
// statement of a busy cash ledger holds a hundred thousand rows.

import { useCallback, useState, type UIEvent } from 'react';

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  last: number;
  /** Blank space standing in for the rows above and below. */
  padTop: number;
  padBottom: number;
}

/** Which rows of `count`, each `rowHeight` tall, show in a viewport scrolled to `scrollTop`. */
export function rowWindow(count: number, rowHeight: number, scrollTop: number, viewport: number, overscan = 8): RowWindow {
  const top = Math.max(0, scrollTop);
  const first = Math.min(count, Math.max(0, Math.floor(top / rowHeight) - overscan));
  const last = Math.min(count, Math.ceil((top + viewport) / rowHeight) + overscan);
  return { first, last: Math.max(first, last), padTop: first * rowHeight, padBottom: (count - Math.max(first, last)) * rowHeight };
}

/** The window of a scrolling container of fixed height; pass `onScroll` to the container. */
export function useRowWindow(count: number, rowHeight: number, viewport: number) {
  const [scrollTop, setScrollTop] = useState(0);
  const onScroll = useCallback((event: UIEvent<HTMLElement>) => setScrollTop(event.currentTarget.scrollTop), []);
  return { ...rowWindow(count, rowHeight, scrollTop, viewport), onScroll };
}
