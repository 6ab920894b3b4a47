import type { SecretPair } from '../secretRules';
import { NewPasswordField, type NewPasswordFieldProps } from './NewPasswordField';
import './ConfirmedSecretFields.css';

export interface ConfirmedSecretFieldsProps extends Pick<NewPasswordFieldProps, 'required' | 'placeholder' | 'inputMode'> {
  /** The entry's label and the confirmation's, e.g. "New Password" and "Confirm Password". */
  labels: [string, string];
  value: SecretPair;
  onChange(pair: SecretPair): void;
  /** What is wrong with the entry itself (too short, not digits), shown beside it. */
  error?: string | null;
  /** What is wrong with the confirmation ("Passwords do not match"), shown beside it. */
  mismatch?: string | null;
  /** Cleans each field as it is typed (e.g. digits only). */
  clean?(typed: string): string;
}

/** A new password or passkey typed twice, so that a slip of the finger is caught before it is stored. */
export function ConfirmedSecretFields({ labels, value, onChange, error, mismatch, clean = (typed) => typed, ...field }: ConfirmedSecretFieldsProps) {
  return (
    <div className="rv-secret-pair">
      <NewPasswordField
        {...field}
        label={labels[0]}
        value={value.first}
        error={error}
        onChange={(first) => onChange({ ...value, first: clean(first) })}
      />
      <NewPasswordField
        {...field}
        label={labels[1]}
        value={value.second}
        error={mismatch}
        onChange={(second) => onChange({ ...value, second: clean(second) })}
      />
    </div>
  );
}
