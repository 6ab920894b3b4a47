import type { HTMLAttributes } from 'react';
import { Field } from '../../lib/ui/Field';
import { PasswordInput } from '../../lib/ui/PasswordInput';

export interface NewPasswordFieldProps {
  label: string;
  value: string;
  onChange(value: string): void;
  error?: string | null;
  required?: boolean;
  placeholder?: string;
  inputMode?: HTMLAttributes<HTMLInputElement>['inputMode'];
}

/** A secret being chosen (a password, or a passkey): masked with show/hide. */
export function NewPasswordField({ label, value, onChange, error, required, placeholder = 'Min. 4 characters', inputMode }: NewPasswordFieldProps) {
  return (
    <Field label={label} error={error} required={required}>
      {(control) => (
        <PasswordInput
          {...control}
          placeholder={placeholder}
          inputMode={inputMode}
          autoComplete="new-password"
          value={value}
          onChange={(event) => onChange(event.target.value)}
        />
      )}
    </Field>
  );
}
