import '@fontsource-variable/inter';
import './lib/theme/theme.css';
import './lib/theme/base.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router';
import { App } from './App';
import { startBridge } from './lib/startBridge';

async function connect(): Promise<void> {
  // The dev server can stand in for the window with a scripted core (?fake=<scenario>);
  // builds never contain it.
  if (import.meta.env.DEV) {
    const params = new URLSearchParams(window.location.search);
    const scenario = params.get('fake');
    if (scenario !== null) {
      const { startDevCore } = await import('./dev/devCore');
      startDevCore(scenario, params);
      return;
    }
  }
  startBridge();
}

void connect().then(() => {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <BrowserRouter>
        <App />
      </BrowserRouter>
    </StrictMode>,
  );
});
