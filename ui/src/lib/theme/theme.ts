// The active theme is the `data-theme` attribute of the root element; the
// style sheet switches every colour on it.

import { useSyncExternalStore } from 'react';

export type Theme = 'dark' | 'light';

export const DEFAULT_THEME: Theme = 'dark';

const listeners = new Set<() => void>();

export function getTheme(root: HTMLElement = document.documentElement): Theme {
  return root.dataset.theme === 'light' ? 'light' : DEFAULT_THEME;
}

export function setTheme(theme: Theme, root: HTMLElement = document.documentElement): void {
  root.dataset.theme = theme;
  listeners.forEach((listener) => listener());
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** The current theme, re-rendering when setTheme changes it. */
export function useTheme(): Theme {
  return useSyncExternalStore(subscribe, () => getTheme());
}
