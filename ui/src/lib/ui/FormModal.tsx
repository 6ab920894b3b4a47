import type { ReactNode } from 'react';
import { Button } from './Button';
import { Modal, type ModalProps } from './Modal';

export interface FormModalProps extends Omit<ModalProps, 'open' | 'footer' | 'onSubmit' | 'onCancel'> {
  /** While saving: the submit button shows "Saving…" and neither Cancel nor Escape closes. */
  busy: boolean;
  submitLabel: ReactNode;
  submitDisabled?: boolean;
  /** Enter in a field or the submit button; the browser's own submission is already stopped. */
  onSubmit(): void;
  onCancel(): void;
  /** Buttons between "Cancel" and the submit button. */
  extraActions?: ReactNode;
  /** For dialogs holding much typed work, Escape leaves them open (Cancel still closes). */
  keepOnEscape?: boolean;
}

/** A dialog that is one form: "Cancel" and a primary submit button at the bottom right. */
export function FormModal({ busy, submitLabel, submitDisabled, onSubmit, onCancel, extraActions, keepOnEscape, ...modal }: FormModalProps) {
  return (
    <Modal
      {...modal}
      open
      onCancel={() => !busy && !keepOnEscape && onCancel()}
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit();
      }}
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={onCancel}>
            Cancel
          </Button>
          {extraActions}
          <Button type="submit" variant="primary" disabled={submitDisabled} busy={busy} busyLabel="Saving…">
            {submitLabel}
          </Button>
        </>
      }
    />
  );
}
