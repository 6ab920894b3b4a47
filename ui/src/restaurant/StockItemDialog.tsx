import { useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { useCommandAction } from '../lib/useCommandAction';
import { stockSave, type OrderedEntry, type StockItem } from './restaurantCommands';
import { readFigure, RESTAURANT_SAVE_TEXTS } from './restaurantText';

export interface StockItemDialogProps {
  item?: StockItem;
  categories: OrderedEntry[];
  units: OrderedEntry[];
  onManage(list: 'categories' | 'units'): void;
  onSaved(): void;
  onCancel(): void;
}

/** The names to choose from, with the item's own text kept when the list no longer has it. */
function choices(entries: OrderedEntry[], current: string): string[] {
  const names = entries.map((e) => e.name);
  return current && !names.includes(current) ? [...names, current] : names;
}

/** "New stock item" / "Edit stock item". */
export function StockItemDialog({ item, categories, units, onManage, onSaved, onCancel }: StockItemDialogProps) {
  const notify = useNotices();
  const [busy, save] = useCommandAction(RESTAURANT_SAVE_TEXTS);
  const [name, setName] = useState(item?.name ?? '');
  const [category, setCategory] = useState(item?.category ?? categories[0]?.name ?? 'Vegetables');
  const [unit, setUnit] = useState(item?.unit ?? units[0]?.name ?? 'kg');
  const [threshold, setThreshold] = useState(String(item?.minThreshold ?? 5));
  const [price, setPrice] = useState(item ? String(item.lastPrice) : '');
  const [opening, setOpening] = useState('');

  // Blank or unreadable figures count as 0.
  const figure = (text: string) => {
    const value = readFigure(text);
    return value === null || Number.isNaN(value) ? null : value;
  };

  async function submit() {
    if (busy) return;
    const done = await save(() =>
      stockSave({
        id: item?.id ?? '',
        name,
        category,
        unit,
        lastPrice: figure(price),
        minThreshold: figure(threshold),
        openingStock: item ? null : figure(opening),
      }),
    );
    if (!done) return;
    notify.success(item ? 'Item updated' : 'Item created');
    onSaved();
  }

  const categoryNames = choices(categories, category);
  const unitNames = choices(units, unit);
  return (
    <FormModal
      title={item ? 'Edit stock item' : 'New stock item'}
      width={520}
      onSubmit={() => void submit()}
      onCancel={onCancel}
      busy={busy}
      submitLabel={item ? 'Save changes' : 'Create'}
    >
      <div className="rv-restaurant-form">
        <Field label="Name" className="rv-restaurant-form__wide">
          {(control) => <TextInput {...control} value={name} autoComplete="off" onChange={(e) => setName(e.target.value)} />}
        </Field>
        <Field
          label="Category"
          note={
            <Button size="sm" variant="ghost" onClick={() => onManage('categories')}>
              + Manage
            </Button>
          }
        >
          {(control) => (
            <Select {...control} value={category} onChange={(e) => setCategory(e.target.value)}>
              {categoryNames.length === 0 && <option value="">— No categories — click Manage —</option>}
              {categoryNames.map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <Field
          label="Unit"
          note={
            <Button size="sm" variant="ghost" onClick={() => onManage('units')}>
              + Manage
            </Button>
          }
        >
          {(control) => (
            <Select {...control} value={unit} onChange={(e) => setUnit(e.target.value)}>
              {unitNames.length === 0 && <option value="">— No units — click Manage —</option>}
              {unitNames.map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <Field label="Min threshold">
          {(control) => <TextInput {...control} type="number" min={0} value={threshold} onChange={(e) => setThreshold(e.target.value)} />}
        </Field>
        <Field label="Last price (₹)">
          {(control) => <TextInput {...control} type="number" min={0} step="any" value={price} onChange={(e) => setPrice(e.target.value)} />}
        </Field>
        {!item && (
          <Field label="Opening stock (optional)">
            {(control) => (
              <TextInput {...control} type="number" min={0} step="any" placeholder="0" value={opening} onChange={(e) => setOpening(e.target.value)} />
            )}
          </Field>
        )}
      </div>
    </FormModal>
  );
}
