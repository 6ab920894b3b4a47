import type { ComponentPropsWithRef } from 'react';
import './Input.css';

const join = (...names: (string | false | undefined)[]) => names.filter(Boolean).join(' ');

export function TextInput({ className, type = 'text', ...rest }: ComponentPropsWithRef<'input'>) {
  return <input {...rest} type={type} className={join('rv-input', className)} />;
}

export function TextArea({ className, ...rest }: ComponentPropsWithRef<'textarea'>) {
  return <textarea {...rest} className={join('rv-input', 'rv-input--area', className)} />;
}

export function Select({ className, ...rest }: ComponentPropsWithRef<'select'>) {
  return <select {...rest} className={join('rv-input', 'rv-input--select', className)} />;
}
