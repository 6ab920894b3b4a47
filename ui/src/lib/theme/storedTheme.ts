// The chosen theme is kept in the preferences under "rv-theme" ("dark" when absent).

import { prefsGet, prefsSet } from '../prefsCommands';
import { DEFAULT_THEME, setTheme, type Theme } from './theme';

const THEME_KEY = 'rv-theme';

export function themeFromPref(value: string | null): Theme {
  return value === 'light' ? 'light' : DEFAULT_THEME;
}

/** Applies the stored theme; a failed read keeps the current one. */
export async function applyStoredTheme(): Promise<void> {
  try {
    setTheme(themeFromPref(await prefsGet(THEME_KEY)));
  } catch (err) {
    console.warn('[theme] Could not read the stored theme:', err);
  }
}

/** Applies `theme` at once and stores it for the next start. */
export async function chooseTheme(theme: Theme): Promise<void> {
  setTheme(theme);
  try {
    await prefsSet(THEME_KEY, theme);
  } catch (err) {
    console.warn('[theme] Could not store the theme:', err);
  }
}
