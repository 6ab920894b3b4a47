import { useId, type ReactNode } from 'react';
import './Switch.css';

export interface SwitchProps {
  label: string;
  /** The state in words, next to the label (e.g. "Strict Enforcement Active"). */
  stateText?: ReactNode;
  checked: boolean;
  disabled?: boolean;
  onChange(checked: boolean): void;
}

/** An on/off switch named by its label; Space or Enter flips it. */
export function Switch({ label, stateText, checked, disabled = false, onChange }: SwitchProps) {
  const id = useId();
  return (
    <div className="rv-switch-row">
      <div className="rv-switch-row__text">
        <span id={`${id}-label`} className="rv-switch-row__label">
          {label}
        </span>
        {stateText && (
          <span id={`${id}-state`} className="rv-switch-row__state">
            {stateText}
          </span>
        )}
      </div>
      <button
        type="button"
        role="switch"
        className="rv-switch"
        aria-checked={checked}
        aria-labelledby={`${id}-label`}
        aria-describedby={stateText ? `${id}-state` : undefined}
        disabled={disabled}
        onClick={() => onChange(!checked)}
      >
        <span className="rv-switch__thumb" aria-hidden="true" />
      </button>
    </div>
  );
}
