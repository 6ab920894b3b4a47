import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderView } from '../../test/renderApp';
import type { MessagingSettings } from './messagingCommands';
import { announceMessagingSettings } from './messagingSettingsSync';
import { MessagingTab } from './MessagingTab';
import { ShareButtons } from './ShareButtons';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const ALL_OFF: MessagingSettings = {
  email: { enabled: false, subjectPrefix: 'Receipt', cc: '' },
  sms: { enabled: false },
  whatsapp: { enabled: false, defaultCountryCode: '91' },
};

const withOn = (...channels: (keyof MessagingSettings)[]): MessagingSettings =>
  Object.fromEntries(
    Object.entries(ALL_OFF).map(([channel, fields]) => [channel, { ...fields, enabled: channels.includes(channel as keyof MessagingSettings) }]),
  ) as unknown as MessagingSettings;

/** The core stores what it is given and answers it back. */
function storingCore(initial: MessagingSettings) {
  win.answer('messaging_settings_get', initial);
  win.answerWith<{ settings: MessagingSettings }>('messaging_settings_save', ({ settings }) => settings);
}

const saves = () => (win.argsOf('messaging_settings_save') as { settings: MessagingSettings }[]).map((a) => a.settings);
const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

describe('the Messaging tab', () => {
  it('shows every channel off at first, and saves each switch at once', async () => {
    const user = userEvent.setup();
    storingCore(ALL_OFF);
    renderView(<MessagingTab readOnly={false} />);
    expect(screen.getByRole('heading', { name: 'Messaging Channels' })).toBeInTheDocument();
    expect(screen.getByText('All disabled by default — opt in to show send buttons on receipts')).toBeInTheDocument();
    const email = await screen.findByRole('switch', { name: 'Email' });
    expect(email).toHaveAccessibleDescription('Disabled');
    expect(screen.queryByLabelText('Subject prefix')).not.toBeInTheDocument();

    await user.click(email);
    expect(saves()).toEqual([withOn('email')]);
    await waitFor(() => expect(email).toHaveAccessibleDescription('Active'));
    expect(screen.getByLabelText('Subject prefix')).toHaveAttribute('placeholder', 'Receipt');
    expect(screen.getByLabelText('CC (optional)')).toBeInTheDocument();

    await user.click(screen.getByRole('switch', { name: 'WhatsApp' }));
    expect(saves().at(-1)).toEqual(withOn('email', 'whatsapp'));
    expect(await screen.findByText('Without "+" — e.g. 91 for India.')).toBeInTheDocument();
  });

  it('keeps digits only in the country code; a switch flipped right after typing saves the text too', async () => {
    const user = userEvent.setup();
    storingCore(withOn('whatsapp'));
    renderView(<MessagingTab readOnly={false} />);
    const code = await screen.findByLabelText('Default country code');
    await user.clear(code);
    await user.type(code, '+9-7 1');
    expect(code).toHaveValue('971');
    // A switch flipped right after typing carries the typed text along.
    await user.click(screen.getByRole('switch', { name: 'SMS' }));
    const expected = { ...withOn('whatsapp', 'sms'), whatsapp: { enabled: true, defaultCountryCode: '971' } };
    await waitFor(() => expect(saves().at(-1)).toEqual(expected));
    expect(saves().every((s) => /^\d*$/.test(s.whatsapp.defaultCountryCode))).toBe(true);
  });

  it('puts a switch back and says why when the core refuses the save', async () => {
    const user = userEvent.setup();
    win.answer('messaging_settings_get', ALL_OFF).refuse('messaging_settings_save', 'Database is read-only');
    renderView(<MessagingTab readOnly={false} />);
    const sms = await screen.findByRole('switch', { name: 'SMS' });
    await user.click(sms);
    expect(await notices().findByText('Could not save messaging settings: Database is read-only')).toBeInTheDocument();
    expect(sms).toHaveAttribute('aria-checked', 'false');
  });

  it('changes nothing when read-only', async () => {
    win.answer('messaging_settings_get', withOn('email', 'whatsapp'));
    renderView(<MessagingTab readOnly />);
    for (const name of ['Email', 'SMS', 'WhatsApp']) expect(await screen.findByRole('switch', { name })).toBeDisabled();
    for (const label of ['Subject prefix', 'CC (optional)', 'Default country code']) expect(screen.getByLabelText(label)).toBeDisabled();
  });
});

describe('the share buttons', () => {
  const MESSAGE = { reference: 'INV-0042', body: 'Roomvale — Invoice\nTotal: ₹4,200' };

  function renderButtons() {
    return renderView(<ShareButtons email="arjun@example.in" phone="98765 43210" message={MESSAGE} size="sm" />);
  }

  it('show nothing while every channel is off, and appear when one is switched on elsewhere', async () => {
    win.answer('messaging_settings_get', ALL_OFF);
    renderButtons();
    // Let the settings arrive before looking for what they leave out.
    await act(async () => {
      for (let i = 0; i < 20; i++) await Promise.resolve();
    });
    expect(screen.queryByRole('group', { name: 'Send to guest' })).not.toBeInTheDocument();
    expect(screen.queryAllByRole('button')).toEqual([]);

    act(() => announceMessagingSettings(withOn('whatsapp', 'email')));
    const buttons = screen.getAllByRole('button');
    expect(buttons.map((b) => [b.textContent, b.title])).toEqual([
      ['Email', 'Send via email'],
      ['WhatsApp', 'Send via WhatsApp'],
    ]);
  });

  it('open the address the core answers', async () => {
    const user = userEvent.setup();
    const url = 'https://wa.me/919876543210?text=Roomvale';
    win.answer('messaging_settings_get', withOn('sms', 'whatsapp')).answer('share_address', { url }).answer('open_external', null);
    renderButtons();
    await user.click(await screen.findByRole('button', { name: 'WhatsApp' }));
    await waitFor(() => expect(win.argsOf('open_external')).toEqual([{ url }]));
    expect(win.lastCall('share_address').args).toEqual({ channel: 'whatsapp', recipient: '98765 43210', ...MESSAGE });
  });

  it.each([
    [
      'the core’s warning',
      { notice: { level: 'warning', text: 'SMS channel is disabled. Enable it in Admin → Messaging.' } },
      null,
      'warn',
      'SMS channel is disabled. Enable it in Admin → Messaging.',
    ],
    [
      'the core’s error',
      { notice: { level: 'error', text: 'No phone number on file for this guest' } },
      null,
      'error',
      'No phone number on file for this guest',
    ],
    ['that no messaging app opened', { url: 'sms:919876543210?body=x' }, 'No handler for sms:', 'error', 'Could not open messaging app'],
  ])('tell %s', async (_, answer, openFailure, kind, text) => {
    const user = userEvent.setup();
    win.answer('messaging_settings_get', withOn('sms')).answer('share_address', answer);
    if (openFailure) win.refuse('open_external', openFailure);
    renderButtons();
    await user.click(await screen.findByRole('button', { name: 'SMS' }));
    const shown = await notices().findByText(text);
    expect(shown.closest('[data-kind]')).toHaveAttribute('data-kind', kind);
    if (!openFailure) expect(win.names).not.toContain('open_external');
  });
});
