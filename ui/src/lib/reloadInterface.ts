// Reloading the whole interface runs the start-up sequence again from the top.

/** Kept on an object so tests can watch it (jsdom cannot navigate). */
export const pageReload = {
  now(): void {
    window.location.reload();
  },
};

export function reloadInterfaceAfter(delayMs: number): void {
  setTimeout(() => pageReload.now(), delayMs);
}
