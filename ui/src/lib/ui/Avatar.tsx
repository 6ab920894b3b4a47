import './Avatar.css';

/** The first letter of a name, in capitals, in a round badge. */
export function Avatar({ name, size = 'md' }: { name: string; size?: 'sm' | 'md' }) {
  return (
    <span className={`rv-avatar rv-avatar--${size}`} aria-hidden="true">
      {name.trim().charAt(0).toUpperCase() || '?'}
    </span>
  );
}
