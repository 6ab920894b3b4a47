import { useCallback, useRef, useState, type ReactNode } from 'react';
import { errorMessageOr } from '../notices/notices';
import { useNotices } from '../notices/useNotices';
import { PasskeyDialog } from './PasskeyDialog';
import { securityLockEnabled } from './passkeyCommands';

/** The passkey typed; null when the lock is off and nothing was asked; undefined when the user cancelled. */
export type PasskeyAnswer = string | null | undefined;

export interface PasskeyPrompt {
  /** Where the lock decides: asks only while the "Authorization Lock" is on. */
  askIfLocked(title: string, subtitle: string, confirmLabel?: string): Promise<PasskeyAnswer>;
  /** The dialog, to be rendered by the screen that asks. */
  dialog: ReactNode;
}

interface Open {
  title: string;
  subtitle: string;
  confirmLabel?: string;
  settle(answer: PasskeyAnswer): void;
}

/** The shared passkey question of protected actions; the core checks the passkey again when it acts. */
export function usePasskeyPrompt(): PasskeyPrompt {
  const notify = useNotices();
  const [open, setOpen] = useState<Open | null>(null);
  const openRef = useRef<Open | null>(null);

  const askIfLocked = useCallback(
    async (title: string, subtitle: string, confirmLabel?: string): Promise<PasskeyAnswer> => {
      let locked: boolean;
      try {
        locked = await securityLockEnabled();
      } catch (err) {
        notify.error(errorMessageOr(err, 'Could not read the authorization lock'));
        return undefined;
      }
      if (!locked) return null;
      return new Promise<PasskeyAnswer>((resolve) => {
        const request: Open = {
          title,
          subtitle,
          confirmLabel,
          settle: (answer) => {
            openRef.current = null;
            setOpen(null);
            resolve(answer);
          },
        };
        openRef.current?.settle(undefined);
        openRef.current = request;
        setOpen(request);
      });
    },
    [notify],
  );

  const dialog = open ? (
    <PasskeyDialog
      title={open.title}
      subtitle={open.subtitle}
      confirmLabel={open.confirmLabel}
      onPassed={(passkey) => open.settle(passkey)}
      onCancel={() => open.settle(undefined)}
    />
  ) : null;

  return { askIfLocked, dialog };
}
