import { Route, Routes } from 'react-router';
import { ConfirmProvider } from './lib/confirm/ConfirmProvider';
import { NoticeProvider } from './lib/notices/NoticeProvider';
import { AppLayout } from './shell/AppLayout';
import { NotFoundPage } from './shell/NotFoundPage';
import { StartPage } from './shell/StartPage';

/** The interface inside a router (BrowserRouter in the window, MemoryRouter in tests). */
export function App() {
  return (
    <NoticeProvider>
      <ConfirmProvider>
        <Routes>
          <Route element={<AppLayout />}>
            <Route index element={<StartPage />} />
            <Route path="*" element={<NotFoundPage />} />
          </Route>
        </Routes>
      </ConfirmProvider>
    </NoticeProvider>
  );
}
