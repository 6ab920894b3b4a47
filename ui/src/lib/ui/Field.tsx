import { useId, type ReactNode } from 'react';
import './Field.css';

/** What a field hands to its control so the label, hint and error reach assistive technology. */
export interface FieldControlProps {
  id: string;
  'aria-describedby'?: string;
  'aria-invalid'?: true;
  'aria-required'?: true;
}

export interface FieldProps {
  label: string;
  /** A short aside after the label, e.g. "(contains db.json)". */
  note?: ReactNode;
  required?: boolean;
  hint?: ReactNode;
  error?: ReactNode;
  className?: string;
  children(control: FieldControlProps): ReactNode;
}

/** A label above its control, with an optional required mark, note, hint and error. */
export function Field({ label, note, required = false, hint, error, className, children }: FieldProps) {
  const id = useId();
  const hintId = hint ? `${id}-hint` : undefined;
  const errorId = error ? `${id}-error` : undefined;
  const describedBy = [errorId, hintId].filter(Boolean).join(' ') || undefined;
  return (
    <div className={['rv-field', className].filter(Boolean).join(' ')}>
      <div className="rv-field__label-row">
        <label htmlFor={id} className="rv-field__label">
          {label}
        </label>
        {required && (
          <span className="rv-field__required" aria-hidden="true">
            *
          </span>
        )}
        {note && <span className="rv-field__note">{note}</span>}
      </div>
      {children({
        id,
        'aria-describedby': describedBy,
        'aria-invalid': error ? true : undefined,
        'aria-required': required ? true : undefined,
      })}
      {error && (
        <p id={errorId} className="rv-field__error">
          {error}
        </p>
      )}
      {hint && (
        <p id={hintId} className="rv-field__hint">
          {hint}
        </p>
      )}
    </div>
  );
}
