import * as Dialog from '@radix-ui/react-dialog';
import type { KeyboardEventHandler, ReactNode } from 'react';
import './Modal.css';

export interface ModalProps {
  open: boolean;
  title: string;
  description?: ReactNode;
  children?: ReactNode;
  /** Buttons, laid out at the bottom right; the destructive or primary one goes last. */
  footer?: ReactNode;
  /** Called for Escape (and the window's own dismissals); the modal never closes itself. */
  onCancel(): void;
  /** Where focus goes on opening; by default the first focusable element (the first field). */
  onOpenAutoFocus?: (event: Event) => void;
  onKeyDown?: KeyboardEventHandler<HTMLDivElement>;
  /** "alertdialog" for questions that interrupt the user. */
  role?: 'dialog' | 'alertdialog';
  width?: number;
}

/** One modal at a time: focus is trapped inside and returns to where it was on close. */
export function Modal({
  open,
  title,
  description,
  children,
  footer,
  onCancel,
  onOpenAutoFocus,
  onKeyDown,
  role = 'dialog',
  width = 440,
}: ModalProps) {
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onCancel()}>
      <Dialog.Portal>
        <Dialog.Overlay className="rv-modal__scrim" />
        <Dialog.Content
          className="rv-modal"
          role={role}
          style={{ width }}
          onOpenAutoFocus={onOpenAutoFocus}
          onKeyDown={onKeyDown}
          // A stray click beside the dialog must not count as an answer.
          onPointerDownOutside={(event) => event.preventDefault()}
          // Without a description, say so explicitly rather than pointing at nothing.
          {...(description ? {} : { 'aria-describedby': undefined })}
        >
          <Dialog.Title className="rv-modal__title">{title}</Dialog.Title>
          {description && <Dialog.Description className="rv-modal__description">{description}</Dialog.Description>}
          {children && <div className="rv-modal__body">{children}</div>}
          {footer && <div className="rv-modal__footer">{footer}</div>}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
