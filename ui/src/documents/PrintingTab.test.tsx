import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import { A4_INVOICE } from './documentFixtures';
import type { DocumentType, PrintConfig } from './preparedDocument';
import { PREVIEW_PAUSE_MS, PrintingTab, UNSAVED_PRINT_CONFIG } from './PrintingTab';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

afterEach(() => {
  vi.useRealTimers();
});

/** The core's sample: the invoice fixture shaped by what it was asked for. */
function sampleOf({ type, printConfig }: { type: DocumentType; printConfig: PrintConfig }) {
  return { ...A4_INVOICE, type, layout: printConfig.format, heading: printConfig.headerTitle, footerText: printConfig.footerText };
}

const SAVED: PrintConfig = {
  format: 'half_a4',
  headerTitle: 'Lakeview Residency',
  subHeader: 'Since 1984',
  footerText: 'Visit again',
  showGuestDetails: true,
  showRoomDetails: false,
  showLogistics: true,
  showFinanceDetails: false,
};

/** The page in the preview (the print area holds a second copy for paper). */
const shownPage = () => within(screen.getByRole('img', { name: /^Preview/ })).getByTestId('document-page');
const preview = async () => {
  await screen.findByRole('img', { name: /^Preview/ });
  return shownPage();
};
const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

/** Lets scripted answers arrive (they come on microtasks, so this works under fake timers too). */
async function flushAnswers() {
  await act(async () => {
    for (let i = 0; i < 20; i++) await Promise.resolve();
  });
}

function formValues() {
  return {
    format: (screen.getByLabelText('Paper Format') as HTMLSelectElement).value,
    headerTitle: (screen.getByLabelText('Header Title') as HTMLInputElement).value,
    subHeader: (screen.getByLabelText('Sub-Header') as HTMLInputElement).value,
    footerText: (screen.getByLabelText('Footer Text') as HTMLInputElement).value,
    showGuestDetails: screen.getByRole('switch', { name: 'Guest Credentials' }).getAttribute('aria-checked') === 'true',
    showRoomDetails: screen.getByRole('switch', { name: 'Room Architecture' }).getAttribute('aria-checked') === 'true',
    showLogistics: screen.getByRole('switch', { name: 'Logistics Data' }).getAttribute('aria-checked') === 'true',
    showFinanceDetails: screen.getByRole('switch', { name: 'Financial Ledger' }).getAttribute('aria-checked') === 'true',
  };
}

describe('the Printing tab', () => {
  it.each<[string, PrintConfig | null, PrintConfig]>([
    ['the unsaved defaults while nothing is saved', null, UNSAVED_PRINT_CONFIG],
    ['the saved configuration', SAVED, SAVED],
  ])('starts from %s and previews a sample invoice with it', async (_, stored, expected) => {
    win.answer('print_config_get', stored).answerWith('document_sample', sampleOf);
    renderView(<PrintingTab readOnly={false} />);
    expect(screen.getByRole('heading', { name: 'Print Config' })).toBeInTheDocument();
    expect(screen.getByText('Layout & Content Control')).toBeInTheDocument();

    const page = await preview();
    expect(formValues()).toEqual(expected);
    expect(win.argsOf('document_sample')).toEqual([{ type: 'invoice', printConfig: expected }]);
    expect(page).toHaveAttribute('data-layout', expected.format);
    expect(screen.getByRole('combobox', { name: 'Sample' })).toHaveValue('invoice');
  });

  it('saves what the form holds', async () => {
    const user = userEvent.setup();
    win.answer('print_config_get', null).answerWith('document_sample', sampleOf);
    win.answerWith<{ config: PrintConfig }>('print_config_save', ({ config }) => config);
    renderView(<PrintingTab readOnly={false} />);
    const title = await screen.findByLabelText('Header Title');

    await user.selectOptions(screen.getByLabelText('Paper Format'), 'Half A4');
    await user.clear(title);
    await user.type(title, 'Lakeview');
    await user.click(screen.getByRole('switch', { name: 'Financial Ledger' }));
    await user.click(screen.getByRole('button', { name: 'Save Changes' }));

    expect(win.lastCall('print_config_save').args).toEqual({
      config: { ...UNSAVED_PRINT_CONFIG, format: 'half_a4', headerTitle: 'Lakeview', showFinanceDetails: false },
    });
    expect(await notices().findByText('Configuration saved')).toBeInTheDocument();
  });

  it('keeps what is typed while a save is running', async () => {
    const user = userEvent.setup();
    win.answer('print_config_get', SAVED).answerWith('document_sample', sampleOf);
    renderView(<PrintingTab readOnly={false} />);
    const footer = await screen.findByLabelText('Footer Text');
    await user.click(screen.getByRole('button', { name: 'Save Changes' }));
    await user.type(footer, ' soon');
    win.succeed(win.lastCall('print_config_save').callId, SAVED);
    expect(await notices().findByText('Configuration saved')).toBeInTheDocument();
    expect(footer).toHaveValue('Visit again soon');
  });

  it('keeps the form as typed when the core refuses it', async () => {
    const user = userEvent.setup();
    win.answer('print_config_get', null).answerWith('document_sample', sampleOf);
    win.refuse('print_config_save', 'Invalid print configuration', 'invalid');
    renderView(<PrintingTab readOnly={false} />);
    const footer = await screen.findByLabelText('Footer Text');
    await user.clear(footer);
    await user.type(footer, 'Come back soon{Enter}');
    const shown = await notices().findByText('Invalid print configuration');
    expect(shown.closest('[data-kind]')).toHaveAttribute('data-kind', 'warn');
    expect(footer).toHaveValue('Come back soon');
  });

  it('asks for the preview again once editing pauses, and shows only the newest answer', async () => {
    vi.useFakeTimers();
    win.answer('print_config_get', null).answerWith('document_sample', sampleOf);
    renderView(<PrintingTab readOnly={false} />);
    await flushAnswers();
    act(() => vi.advanceTimersByTime(PREVIEW_PAUSE_MS));
    await flushAnswers();
    expect(shownPage()).toHaveTextContent(UNSAVED_PRINT_CONFIG.headerTitle);

    win.hold('document_sample');
    fireEvent.change(screen.getByLabelText('Header Title'), { target: { value: 'Lake' } });
    act(() => vi.advanceTimersByTime(PREVIEW_PAUSE_MS - 1));
    fireEvent.change(screen.getByLabelText('Header Title'), { target: { value: 'Lakeview' } });
    act(() => vi.advanceTimersByTime(PREVIEW_PAUSE_MS - 1));
    expect(win.argsOf('document_sample')).toHaveLength(1); // only the first load so far
    act(() => vi.advanceTimersByTime(1));
    fireEvent.change(screen.getByTestId('print-sample-type'), { target: { value: 'kot' } });
    act(() => vi.advanceTimersByTime(PREVIEW_PAUSE_MS));

    const asked = win.calls.filter((call) => call.name === 'document_sample').slice(1);
    expect(asked.map((call) => call.args)).toEqual([
      { type: 'invoice', printConfig: { ...UNSAVED_PRINT_CONFIG, headerTitle: 'Lakeview' } },
      { type: 'kot', printConfig: { ...UNSAVED_PRINT_CONFIG, headerTitle: 'Lakeview' } },
    ]);
    // The newer answer arrives first; the older one, arriving late, must not replace it.
    const [older, newer] = asked;
    win.succeed(newer!.callId, sampleOf(newer!.args as never));
    win.succeed(older!.callId, { ...sampleOf(older!.args as never), heading: 'Stale' });
    await flushAnswers();
    expect(shownPage()).toHaveAttribute('data-type', 'kot');
    expect(shownPage()).toHaveTextContent('Lakeview');
    expect(shownPage()).not.toHaveTextContent('Stale');
  });

  it('prints the previewed document as a test page', async () => {
    const user = userEvent.setup();
    win.answer('print_config_get', SAVED).answerWith('document_sample', sampleOf).answer('print_document', null);
    renderView(<PrintingTab readOnly={false} />);
    await preview();
    await user.click(screen.getByRole('button', { name: 'Print Test Page' }));
    expect(win.argsOf('print_document')).toEqual([{ paper: 'half_a4' }]);
    expect(screen.getByRole('button', { name: 'Printing…' })).toBeDisabled();
    act(() => win.endPrint(true));
    expect(await screen.findByRole('button', { name: 'Print Test Page' })).toBeEnabled();
  });

  it('is read-only without manage_settings, but still previews and prints', async () => {
    win.answer('print_config_get', null).answerWith('document_sample', sampleOf);
    renderView(<PrintingTab readOnly />);
    await preview();
    for (const label of ['Paper Format', 'Header Title', 'Sub-Header', 'Footer Text']) {
      expect(screen.getByLabelText(label)).toBeDisabled();
    }
    for (const name of ['Guest Credentials', 'Room Architecture', 'Logistics Data', 'Financial Ledger']) {
      expect(screen.getByRole('switch', { name })).toBeDisabled();
    }
    expect(screen.getByRole('button', { name: 'Save Changes' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Print Test Page' })).toBeEnabled();
    fireEvent.submit(screen.getByLabelText('Header Title').closest('form')!);
    await waitFor(() => expect(win.names).not.toContain('print_config_save'));
  });

  it('offers nothing to save when the configuration cannot be read', async () => {
    win.refuse('print_config_get', 'Database is not loaded');
    renderView(<PrintingTab readOnly={false} />);
    expect(await screen.findByText('Could not load the print configuration')).toBeInTheDocument();
    expect(screen.getByText('Database is not loaded')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Save Changes' })).toBeNull();
  });
});
