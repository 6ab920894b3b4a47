import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError } from '../bridge';
import { NoticeProvider } from './NoticeProvider';
import { useNotices, type Notify } from './useNotices';

let notify: Notify;

function CaptureNotify() {
  const shown = useNotices();
  useEffect(() => {
    notify = shown;
  }, [shown]);
  return null;
}

function renderNotices() {
  render(
    <NoticeProvider>
      <CaptureNotify />
    </NoticeProvider>,
  );
}

const region = () => screen.getByRole('status');
const shown = () =>
  within(region())
    .queryAllByRole('paragraph')
    .map((p) => p.textContent);
const elapse = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  renderNotices();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('how long a notice stays', () => {
  it.each([
    ['success', undefined, 3500],
    ['info', undefined, 3500],
    ['warn', undefined, 3500],
    ['error', undefined, 5000],
    ['success', 1200, 1200],
    ['warn', 9000, 9000],
    ['error', 1500, 1500],
  ] as const)('%s with duration %s closes after %i ms', (kind, durationMs, lifetime) => {
    act(() => {
      notify[kind]('Room 101 saved', durationMs);
    });
    elapse(lifetime - 1);
    expect(shown()).toEqual(['Room 101 saved']);
    elapse(1);
    expect(shown()).toEqual([]);
  });

  it.each(['success', 'info', 'warn', 'error'] as const)('%s with duration 0 stays until dismissed', (kind) => {
    act(() => {
      notify[kind]('Creating backup…', 0);
    });
    elapse(10 * 60 * 1000);
    expect(shown()).toEqual(['Creating backup…']);
    fireEvent.click(screen.getByRole('button', { name: 'Dismiss notification' }));
    expect(shown()).toEqual([]);
  });

  it('keeps each notice on its own clock', () => {
    act(() => {
      notify.error('Save failed');
    });
    elapse(2000);
    act(() => {
      notify.success('Checked in');
    });
    elapse(3000); // error at 5000 ms, success at 3000 ms
    expect(shown()).toEqual(['Checked in']);
    elapse(500);
    expect(shown()).toEqual([]);
  });
});

describe('dismissing', () => {
  it('closes only the notice whose button was used, and its timer no longer fires', () => {
    let first = 0;
    act(() => {
      first = notify.info('First');
      notify.warn('Second');
      notify.success('Third');
    });
    expect(shown()).toEqual(['First', 'Second', 'Third']);

    const buttons = within(region()).getAllByRole('button', { name: 'Dismiss notification' });
    fireEvent.click(buttons[1]!);
    expect(shown()).toEqual(['First', 'Third']);

    act(() => notify.dismiss(first));
    expect(shown()).toEqual(['Third']);
    elapse(3500);
    expect(shown()).toEqual([]);
  });
});

describe('error notices', () => {
  it.each([
    ['an Error', new Error('disk full'), 'Save failed: disk full'],
    [
      'a bridge error',
      new BridgeError('Failed to rename /d/db.tmp: Access is denied.', 'failed', 'write_db_file'),
      'Save failed: Failed to rename /d/db.tmp: Access is denied.',
    ],
    ['a thrown text', 'Invalid date', 'Save failed: Invalid date'],
    ['an object with a message', { message: 'Ledger not found' }, 'Save failed: Ledger not found'],
  ])('end with the message of %s', (_, err, expected) => {
    act(() => {
      notify.error('Save failed: ', err);
    });
    expect(shown()).toEqual([expected]);
    expect(region().querySelector('[data-kind]')).toHaveAttribute('data-kind', 'error');
  });

  it('take the caller duration after the error', () => {
    act(() => {
      notify.error('Backup failed: ', new Error('no space'), 0);
      notify.error('Export failed: ', new Error('locked'), 800);
    });
    elapse(800);
    expect(shown()).toEqual(['Backup failed: no space']);
    elapse(60_000);
    expect(shown()).toEqual(['Backup failed: no space']);
  });
});

it('announces notices through a polite live region', () => {
  expect(region()).toHaveAttribute('aria-live', 'polite');
});
