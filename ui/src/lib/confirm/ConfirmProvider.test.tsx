import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { ConfirmProvider } from './ConfirmProvider';
import { useConfirm, type Confirm, type ConfirmOptions } from './useConfirm';

let confirm: Confirm;

function Desk() {
  const asked = useConfirm();
  useEffect(() => {
    confirm = asked;
  }, [asked]);
  return <button type="button">Check out</button>;
}

beforeEach(() => {
  render(
    <ConfirmProvider>
      <Desk />
    </ConfirmProvider>,
  );
});

function ask(options: ConfirmOptions): Promise<boolean> {
  let answer!: Promise<boolean>;
  act(() => {
    answer = confirm(options);
  });
  return answer;
}

const question: ConfirmOptions = { title: 'Void order?', message: 'The order stays in the register as voided.' };

type User = ReturnType<typeof userEvent.setup>;

describe('answering', () => {
  it.each<{ way: string; answerWith(user: User): Promise<void>; expected: boolean }>([
    { way: 'Enter', answerWith: (user) => user.keyboard('{Enter}'), expected: true },
    { way: 'Escape', answerWith: (user) => user.keyboard('{Escape}'), expected: false },
    { way: 'the confirm button', answerWith: (user) => user.click(screen.getByRole('button', { name: 'Confirm' })), expected: true },
    { way: 'the cancel button', answerWith: (user) => user.click(screen.getByRole('button', { name: 'Cancel' })), expected: false },
    {
      way: 'Enter on a focused Cancel',
      answerWith: async (user) => {
        await user.tab();
        expect(screen.getByRole('button', { name: 'Cancel' })).toHaveFocus();
        await user.keyboard('{Enter}');
      },
      expected: false,
    },
  ])('$way answers $expected and closes the dialog', async ({ answerWith, expected }) => {
    const user = userEvent.setup();
    const answer = ask(question);
    await screen.findByRole('alertdialog', { name: 'Void order?' });
    await answerWith(user);
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
  });

  it('confirms on Enter when focus rests on the dialog itself', async () => {
    const user = userEvent.setup();
    const answer = ask(question);
    const dialog = await screen.findByRole('alertdialog');
    act(() => dialog.focus());
    await user.keyboard('{Enter}');
    await expect(answer).resolves.toBe(true);
  });
});

describe('appearance', () => {
  it('shows title and message with the default labels, confirm last and focused', async () => {
    void ask(question);
    const dialog = await screen.findByRole('alertdialog', { name: 'Void order?' });
    expect(dialog).toHaveAccessibleDescription('The order stays in the register as voided.');
    const buttons = within(dialog).getAllByRole('button');
    expect(buttons.map((b) => b.textContent)).toEqual(['Cancel', 'Confirm']);
    expect(buttons[1]).toHaveFocus();
  });

  it('uses the caller labels and puts the destructive button last in danger style', async () => {
    void ask({ ...question, confirmLabel: 'Delete', cancelLabel: 'Keep', danger: true });
    const dialog = await screen.findByRole('alertdialog');
    const buttons = within(dialog).getAllByRole('button');
    expect(buttons.map((b) => b.textContent)).toEqual(['Keep', 'Delete']);
    expect(buttons[1]).toHaveClass('rv-button--danger');
    expect(buttons[0]).not.toHaveClass('rv-button--danger');
  });
});

describe('focus', () => {
  it('stays inside the dialog and returns to the opener afterwards', async () => {
    const user = userEvent.setup();
    const opener = screen.getByRole('button', { name: 'Check out' });
    act(() => opener.focus());
    const answer = ask(question);
    const dialog = await screen.findByRole('alertdialog');

    for (let i = 0; i < 4; i++) {
      await user.tab();
      expect(dialog).toContainElement(document.activeElement as HTMLElement);
    }
    await user.keyboard('{Escape}');
    await answer;
    await waitFor(() => expect(opener).toHaveFocus());
  });
});

it('asks one question at a time, in order, then gives focus back', async () => {
  const user = userEvent.setup();
  const opener = screen.getByRole('button', { name: 'Check out' });
  act(() => opener.focus());
  const first = ask({ title: 'Delete room 101?', message: 'It has no bookings.' });
  const second = ask({ title: 'Delete room 102?', message: 'It has no bookings.' });

  expect(await screen.findAllByRole('alertdialog')).toHaveLength(1);
  expect(screen.getByRole('alertdialog')).toHaveAccessibleName('Delete room 101?');

  await user.keyboard('{Escape}');
  await expect(first).resolves.toBe(false);
  expect(await screen.findByRole('alertdialog', { name: 'Delete room 102?' })).toBeInTheDocument();

  await user.keyboard('{Enter}');
  await expect(second).resolves.toBe(true);
  expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
  await waitFor(() => expect(opener).toHaveFocus());
});
