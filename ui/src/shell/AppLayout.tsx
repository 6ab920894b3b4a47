import { Outlet } from 'react-router';
import { Header } from './Header';
import { Sidebar } from './Sidebar';
import './AppLayout.css';

export const MAIN_CONTENT_ID = 'main-content';

/** Sidebar, slim header and the routed screen within a maximum width. */
export function AppLayout() {
  return (
    <div className="rv-layout">
      <a className="rv-skip-link" href={`#${MAIN_CONTENT_ID}`}>
        Skip to content
      </a>
      <Sidebar />
      <div className="rv-layout__main">
        <Header />
        <main id={MAIN_CONTENT_ID} className="rv-layout__content" tabIndex={-1}>
          <div className="rv-layout__content-inner">
            <Outlet />
          </div>
        </main>
      </div>
    </div>
  );
}
