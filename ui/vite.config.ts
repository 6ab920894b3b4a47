import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The shipped index.html carries the window's content security policy, which
// forbids inline scripts. The dev server's fast-refresh preamble is inline, so
// the policy is dropped while serving; builds keep it untouched.
function dropCspWhileServing(): Plugin {
  return {
    name: 'roomvale-drop-csp-while-serving',
    apply: 'serve',
    transformIndexHtml(html) {
      return html.replace(/\s*<meta\s+http-equiv="Content-Security-Policy"[^>]*>/, '');
    },
  };
}

export default defineConfig({
  base: '/',
  plugins: [react(), dropCspWhileServing()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // Debian 12's Qt WebEngine 6.4 is built on Chromium 102.
    target: 'chrome102',
    cssTarget: 'chrome102',
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['src/test/setup.ts'],
    include: ['src/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    testTimeout: 15000,
    // Local dates and times in tests are those of the hotels this is made for.
    env: { TZ: 'Asia/Kolkata' },
  },
});
