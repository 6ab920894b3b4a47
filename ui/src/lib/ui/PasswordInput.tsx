import { Eye, EyeOff } from 'lucide-react';
import { useState, type ComponentPropsWithRef } from 'react';
import { TextInput } from './Input';
import './PasswordInput.css';

/** A masked field with an eye button; the button stays out of the Tab order so Tab goes field to field. */
export function PasswordInput({ className, ...rest }: Omit<ComponentPropsWithRef<'input'>, 'type'>) {
  const [shown, setShown] = useState(false);
  const label = shown ? 'Hide password' : 'Show password';
  return (
    <div className={['rv-password', className].filter(Boolean).join(' ')}>
      <TextInput {...rest} type={shown ? 'text' : 'password'} className="rv-password__input" />
      <button
        type="button"
        className="rv-password__toggle"
        tabIndex={-1}
        aria-label={label}
        title={label}
        aria-pressed={shown}
        disabled={rest.disabled}
        onClick={() => setShown((value) => !value)}
      >
        {shown ? <EyeOff aria-hidden="true" /> : <Eye aria-hidden="true" />}
      </button>
    </div>
  );
}
