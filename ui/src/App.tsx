import { SessionProvider } from './access/SessionProvider';
import { ConfirmProvider } from './lib/confirm/ConfirmProvider';
import { NoticeProvider } from './lib/notices/NoticeProvider';
import { Shell } from './shell/Shell';

/** The interface inside a router (BrowserRouter in the window, MemoryRouter in tests). */
export function App() {
  return (
    <NoticeProvider>
      <ConfirmProvider>
        <SessionProvider>
          <Shell />
        </SessionProvider>
      </ConfirmProvider>
    </NoticeProvider>
  );
}
