import type { ComponentPropsWithRef, ReactNode } from 'react';
import './Button.css';

export type ButtonVariant = 'primary' | 'secondary' | 'ghost' | 'danger';

export interface ButtonProps extends ComponentPropsWithRef<'button'> {
  variant?: ButtonVariant;
  size?: 'md' | 'sm';
  /** Shows `busyLabel` (e.g. "Saving…") and blocks clicks while work is running. */
  busy?: boolean;
  busyLabel?: string;
  icon?: ReactNode;
}

export function Button({
  variant = 'secondary',
  size = 'md',
  busy = false,
  busyLabel,
  icon,
  className,
  children,
  disabled,
  type = 'button',
  ...rest
}: ButtonProps) {
  const classes = ['rv-button', `rv-button--${variant}`, `rv-button--${size}`, className].filter(Boolean).join(' ');
  return (
    <button {...rest} type={type} className={classes} disabled={disabled || busy} aria-busy={busy || undefined}>
      {icon && (
        <span className={busy ? 'rv-button__icon rv-button__icon--spinning' : 'rv-button__icon'} aria-hidden="true">
          {icon}
        </span>
      )}
      <span>{busy && busyLabel ? busyLabel : children}</span>
    </button>
  );
}

export interface IconButtonProps extends Omit<ComponentPropsWithRef<'button'>, 'children'> {
  /** Accessible name, also shown as the tooltip. */
  label: string;
  icon: ReactNode;
}

export function IconButton({ label, icon, className, type = 'button', ...rest }: IconButtonProps) {
  return (
    <button {...rest} type={type} className={['rv-icon-button', className].filter(Boolean).join(' ')} aria-label={label} title={label}>
      <span aria-hidden="true">{icon}</span>
    </button>
  );
}
