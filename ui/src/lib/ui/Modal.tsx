import * as Dialog from '@radix-ui/react-dialog';
import { useLayoutEffect, useRef, type FormEvent, type KeyboardEventHandler, type ReactNode } from 'react';
import './Modal.css';

export interface ModalProps {
  open: boolean;
  title: string;
  description?: ReactNode;
  children?: ReactNode;
  /** Buttons, laid out at the bottom right; the destructive or primary one goes last. */
  footer?: ReactNode;
  /** Called for Escape; the modal never closes itself, its owner decides. */
  onCancel(): void;
  /** Where focus goes on opening; by default the first focusable element (the first field). */
  onOpenAutoFocus?: (event: Event) => void;
  onKeyDown?: KeyboardEventHandler<HTMLDivElement>;
  /** "alertdialog" for questions that interrupt the user. */
  role?: 'dialog' | 'alertdialog';
  width?: number;
  /** Where focus goes back on close; by default the element that had it when the modal opened. */
  returnFocusTo?: HTMLElement | null;
  /** A side panel at the left of the title, body and footer. */
  aside?: ReactNode;
  testId?: string;
  /** Makes the body and footer one form: Enter in a field submits it through the footer's submit button. */
  onSubmit?: (event: FormEvent<HTMLFormElement>) => void;
}

/** A modal dialog: focus is trapped inside it and goes back where it was on close. */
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
  returnFocusTo,
  aside,
  testId,
  onSubmit,
}: ModalProps) {
  // Noted before the dialog takes focus (layout effects run ahead of its autofocus).
  const focusedBeforeOpen = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    if (open) focusedBeforeOpen.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  }, [open]);

  const content = (
    <>
      {children && <div className="rv-modal__body">{children}</div>}
      {footer && <div className="rv-modal__footer">{footer}</div>}
    </>
  );

  function restoreFocus(event: Event) {
    event.preventDefault();
    const target = returnFocusTo ?? focusedBeforeOpen.current;
    if (target?.isConnected) target.focus();
  }

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && onCancel()}>
      <Dialog.Portal>
        <Dialog.Overlay className="rv-modal__scrim" />
        <Dialog.Content
          className={aside ? 'rv-modal rv-modal--with-aside' : 'rv-modal'}
          data-testid={testId}
          role={role}
          style={{ width }}
          onOpenAutoFocus={onOpenAutoFocus}
          onCloseAutoFocus={restoreFocus}
          onKeyDown={onKeyDown}
          // A stray click beside the dialog must not count as an answer.
          onPointerDownOutside={(event) => event.preventDefault()}
          // A dialog without a description opts out of aria-describedby explicitly.
          {...(description ? {} : { 'aria-describedby': undefined })}
        >
          {aside && <div className="rv-modal__aside">{aside}</div>}
          <div className="rv-modal__main">
            <Dialog.Title className="rv-modal__title">{title}</Dialog.Title>
            {description && <Dialog.Description className="rv-modal__description">{description}</Dialog.Description>}
            {onSubmit ? (
              <form className="rv-modal__form" noValidate onSubmit={onSubmit}>
                {content}
              </form>
            ) : (
              content
            )}
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
