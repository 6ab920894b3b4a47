import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import globals from 'globals';

export default defineConfig({ ignores: ['artifacts/'] }, js.configs.recommended, {
  // Node scripts; the functions they hand to page.evaluate() run in the web view, hence its globals too.
  languageOptions: { globals: { ...globals.node, ...globals.browser } },
});
