import { useLayoutEffect, useRef, useState, type RefObject } from 'react';

/** The nearest ancestor that scrolls vertically: the page's content area. */
function scroller(node: HTMLElement): HTMLElement | null {
  for (let at = node.parentElement; at; at = at.parentElement) {
    if (/(auto|scroll)/.test(getComputedStyle(at).overflowY)) return at;
  }
  return null;
}

/**
 * The height from the element's top, with the page scrolled to its start, to
 * the window's bottom less `gap`, never under `least`: a panel this tall shows
 * whole without scrolling the page. Follows the window and what sits above it
 * (a banner shown or dismissed).
 */
export function useRestOfWindow<T extends HTMLElement>(gap: number, least: number): [RefObject<T | null>, number | null] {
  const ref = useRef<T>(null);
  const [height, setHeight] = useState<number | null>(null);

  useLayoutEffect(() => {
    const node = ref.current;
    if (!node) return undefined;
    const page = scroller(node);
    const measure = () => {
      const top = node.getBoundingClientRect().top + (page?.scrollTop ?? 0);
      setHeight(Math.max(least, Math.floor(window.innerHeight - top - gap)));
    };
    measure();
    window.addEventListener('resize', measure);
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    if (page?.firstElementChild) observer?.observe(page.firstElementChild);
    return () => {
      window.removeEventListener('resize', measure);
      observer?.disconnect();
    };
  }, [gap, least]);

  return [ref, height];
}
