import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { App } from '../App';
import { SessionProvider } from '../access/SessionProvider';
import { ConfirmProvider } from '../lib/confirm/ConfirmProvider';
import { NoticeProvider } from '../lib/notices/NoticeProvider';

/** The whole interface at `path`, as the window shows it. */
export function renderApp(path = '/') {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <App />
    </MemoryRouter>,
  );
}

/** One view with the providers the interface gives every view (nobody signed in). */
export function renderView(view: ReactNode) {
  return render(
    <MemoryRouter>
      <NoticeProvider>
        <ConfirmProvider>
          <SessionProvider>{view}</SessionProvider>
        </ConfirmProvider>
      </NoticeProvider>
    </MemoryRouter>,
  );
}
