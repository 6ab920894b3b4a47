import { useRef, type KeyboardEvent } from 'react';
import { Button } from '../ui/Button';
import { Modal } from '../ui/Modal';
import type { ConfirmOptions } from './useConfirm';
import './ConfirmDialog.css';

export interface ConfirmDialogProps {
  options: ConfirmOptions;
  onAnswer(confirmed: boolean): void;
  /** The element focused before the first of a run of questions. */
  returnFocusTo: HTMLElement | null;
}

function activatesByItself(target: EventTarget): boolean {
  return target instanceof HTMLElement && target.closest('button, a[href], textarea') !== null;
}

export function ConfirmDialog({ options, onAnswer, returnFocusTo }: ConfirmDialogProps) {
  const { title, message, confirmLabel = 'Confirm', cancelLabel = 'Cancel', danger = false } = options;
  const confirmButton = useRef<HTMLButtonElement>(null);

  // Enter confirms from anywhere in the dialog, except on a control that
  // handles Enter itself (a focused Cancel button still cancels).
  function handleKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing || activatesByItself(event.target)) return;
    event.preventDefault();
    onAnswer(true);
  }

  return (
    <Modal
      open
      role="alertdialog"
      title={title}
      description={<span className="rv-confirm__message">{message}</span>}
      onCancel={() => onAnswer(false)}
      returnFocusTo={returnFocusTo}
      onKeyDown={handleKeyDown}
      onOpenAutoFocus={(event) => {
        event.preventDefault();
        confirmButton.current?.focus();
      }}
      footer={
        <>
          <Button variant="secondary" onClick={() => onAnswer(false)}>
            {cancelLabel}
          </Button>
          <Button ref={confirmButton} variant={danger ? 'danger' : 'primary'} onClick={() => onAnswer(true)}>
            {confirmLabel}
          </Button>
        </>
      }
    />
  );
}
