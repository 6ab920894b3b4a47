import '@testing-library/jest-dom/vitest';
import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';

// Screens loaded on first use (the admin console) take a while to compile on a
// cold, busy test run; waiting for them should not time out.
configure({ asyncUtilTimeout: 4000 });

afterEach(() => {
  cleanup();
});
