import { useId, useRef, type KeyboardEvent, type ReactNode } from 'react';
import './Tabs.css';

export interface TabItem<K extends string> {
  id: K;
  label: string;
  icon?: ReactNode;
}

export interface TabsProps<K extends string> {
  /** Accessible name of the tab bar. */
  label: string;
  items: TabItem<K>[];
  selected: K;
  onSelect(id: K): void;
  /** The selected tab's panel. */
  children: ReactNode;
}

/** A tab bar and the open panel. Arrow keys, Home and End move between tabs and open them. */
export function Tabs<K extends string>({ label, items, selected, onSelect, children }: TabsProps<K>) {
  const baseId = useId();
  const buttons = useRef(new Map<K, HTMLButtonElement>());
  const tabId = (id: K) => `${baseId}-tab-${id}`;
  const panelId = `${baseId}-panel`;

  function handleKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    const index = items.findIndex((item) => item.id === selected);
    const last = items.length - 1;
    const target = (() => {
      switch (event.key) {
        case 'ArrowRight':
          return index >= last ? 0 : index + 1;
        case 'ArrowLeft':
          return index <= 0 ? last : index - 1;
        case 'Home':
          return 0;
        case 'End':
          return last;
        default:
          return null;
      }
    })();
    if (target === null) return;
    event.preventDefault();
    const next = items[target];
    if (!next) return;
    onSelect(next.id);
    buttons.current.get(next.id)?.focus();
  }

  return (
    <div className="rv-tabs">
      <div className="rv-tabs__bar" role="tablist" aria-label={label} onKeyDown={handleKeyDown}>
        {items.map((item) => {
          const active = item.id === selected;
          return (
            <button
              key={item.id}
              ref={(node) => {
                if (node) buttons.current.set(item.id, node);
                else buttons.current.delete(item.id);
              }}
              id={tabId(item.id)}
              type="button"
              role="tab"
              className="rv-tabs__tab"
              aria-selected={active}
              aria-controls={active ? panelId : undefined}
              tabIndex={active ? 0 : -1}
              onClick={() => onSelect(item.id)}
            >
              {item.icon && (
                <span className="rv-tabs__icon" aria-hidden="true">
                  {item.icon}
                </span>
              )}
              {item.label}
            </button>
          );
        })}
      </div>
      <div id={panelId} className="rv-tabs__panel" role="tabpanel" aria-labelledby={tabId(selected)}>
        {children}
      </div>
    </div>
  );
}
