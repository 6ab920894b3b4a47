import { Field } from '../../lib/ui/Field';
import { PasswordInput } from '../../lib/ui/PasswordInput';

/** A password being chosen for a user: masked with show/hide, at least four characters. */
export function NewPasswordField({ label, value, onChange, error }: { label: string; value: string; onChange(value: string): void; error?: string }) {
  return (
    <Field label={label} error={error}>
      {(control) => (
        <PasswordInput
          {...control}
          placeholder="Min. 4 characters"
          autoComplete="new-password"
          value={value}
          onChange={(event) => onChange(event.target.value)}
        />
      )}
    </Field>
  );
}
