import { Plus, X } from 'lucide-react';
import { useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { Button, IconButton } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { useCommandAction } from '../lib/useCommandAction';
import { menuItemSave, type MenuItem, type StockItem } from './restaurantCommands';
import { readFigure, RESTAURANT_SAVE_TEXTS } from './restaurantText';

export interface MenuItemDialogProps {
  item?: MenuItem;
  effectiveCategories: string[];
  defaultTaxPercent: number;
  /** Every stock item; only active ones are offered, but a stored link keeps its choice. */
  stock: StockItem[];
  onManage(): void;
  onSaved(): void;
  onCancel(): void;
}

interface Row {
  key: number;
  inventoryItemId: string;
  qty: string;
}

let nextRowKey = 0;
const row = (inventoryItemId = '', qty = '1'): Row => ({ key: nextRowKey++, inventoryItemId, qty });

/** "New menu item" / "Edit menu item": price, tax rate and how selling it uses stock. */
export function MenuItemDialog({ item, effectiveCategories, defaultTaxPercent, stock, onManage, onSaved, onCancel }: MenuItemDialogProps) {
  const notify = useNotices();
  const [busy, save] = useCommandAction(RESTAURANT_SAVE_TEXTS);
  const [name, setName] = useState(item?.name ?? '');
  const [category, setCategory] = useState(item ? item.category || 'Main Course' : (effectiveCategories[0] ?? 'Main Course'));
  const [price, setPrice] = useState(item ? String(item.price) : '');
  const [tax, setTax] = useState(String(item?.taxPercent ?? defaultTaxPercent));
  const [mode, setMode] = useState<'simple' | 'recipe'>(item?.recipe?.length ? 'recipe' : 'simple');
  const [link, setLink] = useState(item?.inventoryItemId ?? '');
  const [rows, setRows] = useState<Row[]>(() => (item?.recipe ?? []).map((r) => row(r.inventoryItemId, String(r.qty))));

  const active = stock.filter((s) => s.isActive);
  const byId = new Map(stock.map((s) => [s.id, s]));
  // A stored link to a disabled item stays offered so that saving keeps it.
  const offered = (kept: string) =>
    kept && !active.some((s) => s.id === kept) ? [...active, byId.get(kept) ?? { id: kept, name: kept, unit: '' }] : active;
  const categories = category && !effectiveCategories.includes(category) ? [...effectiveCategories, category] : effectiveCategories;

  function changeRow(key: number, change: Partial<Row>) {
    setRows((current) => current.map((r) => (r.key === key ? { ...r, ...change } : r)));
  }

  async function submit() {
    if (busy) return;
    const typedPrice = readFigure(price);
    const typedTax = readFigure(tax);
    const done = await save(() =>
      menuItemSave({
        id: item?.id ?? '',
        name,
        category,
        price: typedPrice === null || Number.isNaN(typedPrice) ? null : typedPrice,
        taxPercent: typedTax === null || Number.isNaN(typedTax) ? null : typedTax,
        linkMode: mode,
        inventoryItemId: mode === 'simple' ? link : '',
        // An unreadable quantity counts as 0; the core drops such rows.
        recipe: mode === 'recipe' ? rows.map((r) => ({ inventoryItemId: r.inventoryItemId, qty: Number(r.qty) || 0 })) : [],
      }),
    );
    if (!done) return;
    notify.success(item ? 'Menu item updated' : 'Menu item created');
    onSaved();
  }

  return (
    <FormModal
      title={item ? 'Edit menu item' : 'New menu item'}
      width={600}
      onSubmit={() => void submit()}
      onCancel={onCancel}
      busy={busy}
      submitLabel={item ? 'Save changes' : 'Create item'}
    >
      <div className="rv-restaurant-form">
        <Field label="Name" className="rv-restaurant-form__wide">
          {(control) => <TextInput {...control} value={name} autoComplete="off" onChange={(e) => setName(e.target.value)} />}
        </Field>
        <Field
          label="Category"
          className="rv-restaurant-form__wide"
          note={
            <Button size="sm" variant="ghost" onClick={onManage}>
              + Manage
            </Button>
          }
        >
          {(control) => (
            <Select {...control} value={categories.length ? category : ''} onChange={(e) => setCategory(e.target.value)}>
              {categories.length === 0 && <option value="">— No categories — click Manage —</option>}
              {categories.map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <Field label="Price (₹)">
          {(control) => <TextInput {...control} type="number" min={0} step="any" value={price} onChange={(e) => setPrice(e.target.value)} />}
        </Field>
        <Field label="Tax % (optional)">
          {(control) => (
            <TextInput
              {...control}
              type="number"
              min={0}
              step="any"
              placeholder={`Default: ${defaultTaxPercent}%`}
              value={tax}
              onChange={(e) => setTax(e.target.value)}
            />
          )}
        </Field>
      </div>

      <div className="rv-segmented" role="group" aria-label="Stock link">
        {(['simple', 'recipe'] as const).map((m) => (
          <button key={m} type="button" className="rv-segmented__option" aria-pressed={mode === m} onClick={() => setMode(m)}>
            {m === 'simple' ? 'Simple link' : 'Recipe (multi-ingredient)'}
          </button>
        ))}
      </div>

      {mode === 'simple' ? (
        <Field label="Linked inventory item (optional)">
          {(control) => (
            <Select {...control} value={link} onChange={(e) => setLink(e.target.value)}>
              <option value="">— None (no stock deduction) —</option>
              {offered(link).map((s) => (
                <option key={s.id} value={s.id}>
                  {`${s.name} (${s.unit})`}
                </option>
              ))}
            </Select>
          )}
        </Field>
      ) : (
        <fieldset className="rv-recipe">
          <legend>Recipe ingredients</legend>
          {rows.length === 0 && <p className="rv-recipe__none">No ingredients yet — click + to add</p>}
          {rows.map((r, index) => (
            <div key={r.key} className="rv-recipe__row">
              <Select
                aria-label={`Ingredient ${index + 1}`}
                value={r.inventoryItemId}
                onChange={(e) => changeRow(r.key, { inventoryItemId: e.target.value })}
              >
                <option value="">— Pick item —</option>
                {offered(r.inventoryItemId).map((s) => (
                  <option key={s.id} value={s.id}>
                    {s.name}
                  </option>
                ))}
              </Select>
              <TextInput
                aria-label={`Quantity ${index + 1}`}
                type="number"
                min={0}
                step={0.01}
                placeholder="qty"
                value={r.qty}
                onChange={(e) => changeRow(r.key, { qty: e.target.value })}
              />
              <span className="rv-recipe__unit">{byId.get(r.inventoryItemId)?.unit ?? ''}</span>
              <IconButton
                label={`Remove ingredient ${index + 1}`}
                icon={<X />}
                onClick={() => setRows((current) => current.filter((x) => x.key !== r.key))}
              />
            </div>
          ))}
          <Button size="sm" icon={<Plus />} onClick={() => setRows((current) => [...current, row()])}>
            Add ingredient
          </Button>
        </fieldset>
      )}
    </FormModal>
  );
}
