import { useEffect, useState } from 'react';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { useCommandAction } from '../lib/useCommandAction';
import {
  addItem,
  CATEGORY_OPTIONS,
  correctionPreview,
  updateItem,
  type GodownView,
  type ItemDetails,
  type ItemType,
  type StockItemView,
} from './inventoryCommands';
import { GodownField, StockDateField } from './StockFields';
import { STOCK_ACTION_TEXTS, typedNumber } from './stockTexts';

interface DetailsForm {
  name: string;
  category: string;
  itemType: ItemType;
  unit: string;
  assetNature: string;
  minThreshold: string;
}

const NEW_DETAILS: DetailsForm = {
  name: '',
  category: 'General',
  itemType: 'consumable',
  unit: 'pcs',
  assetNature: 'Current Asset',
  minThreshold: '5',
};

function detailsOf(form: DetailsForm): ItemDetails {
  return { name: form.name, category: form.category, itemType: form.itemType, unit: form.unit, assetNature: form.assetNature };
}

function DetailFields({ form, onChange, isNew }: { form: DetailsForm; onChange(next: DetailsForm): void; isNew: boolean }) {
  const set = (patch: Partial<DetailsForm>) => onChange({ ...form, ...patch });
  return (
    <>
      <Field label={isNew ? 'Item Name' : 'Name'} required>
        {(p) => <TextInput {...p} placeholder="e.g. Bath Towel" value={form.name} onChange={(e) => set({ name: e.target.value })} />}
      </Field>
      <div className="rv-stock-form__row">
        <Field label="Category">
          {(p) => (
            <Select {...p} value={form.category} onChange={(e) => set({ category: e.target.value })}>
              {!CATEGORY_OPTIONS.some((c) => c.value === form.category) && <option value={form.category}>{form.category}</option>}
              {CATEGORY_OPTIONS.map((c) => (
                <option key={c.value} value={c.value}>
                  {c.label}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <Field label="Unit">
          {(p) => <TextInput {...p} placeholder="pcs, kg, litre" value={form.unit} onChange={(e) => set({ unit: e.target.value })} />}
        </Field>
      </div>
      <fieldset className="rv-stock-form__choices">
        <legend>Item Type</legend>
        {(
          [
            ['consumable', 'Consumable', 'Used up on consumption (soap, food, chemicals)'],
            ['non_consumable', 'Non-consumable', 'In-use / returnable (bedsheets, pillows, towels)'],
          ] as const
        ).map(([value, label, hint]) => (
          <label key={value} className="rv-stock-form__choice">
            <input type="radio" name="itemType" value={value} checked={form.itemType === value} onChange={() => set({ itemType: value })} />
            <span>
              <strong>{label}</strong>
              {isNew && <small>{hint}</small>}
            </span>
          </label>
        ))}
      </fieldset>
      <div className="rv-stock-form__row">
        <Field label="Asset Nature">
          {(p) => (
            <Select {...p} value={form.assetNature} onChange={(e) => set({ assetNature: e.target.value })}>
              <option value="Current Asset">Current Asset</option>
              <option value="Fixed Asset">Fixed Asset</option>
            </Select>
          )}
        </Field>
        <Field label="Min. Threshold">
          {(p) => (
            <TextInput {...p} type="number" min={0} step="any" value={form.minThreshold} onChange={(e) => set({ minThreshold: e.target.value })} />
          )}
        </Field>
      </div>
    </>
  );
}

/** "Add New Stock Item": "+ Save & Add Another" keeps the dialog and what repeats between items. */
export function AddItemDialog({ godowns, onClose, onSaved }: { godowns: GodownView[]; onClose(): void; onSaved(): void }) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [form, setForm] = useState<DetailsForm>(NEW_DETAILS);
  const [opening, setOpening] = useState('');
  const [price, setPrice] = useState('');
  const [godownId, setGodownId] = useState(godowns[0]?.id ?? '');
  const [date, setDate] = useState('');
  const openingQty = typedNumber(opening) ?? 0;

  async function save(another: boolean) {
    if (busy) return;
    const done = await act(
      () =>
        addItem({
          ...detailsOf(form),
          openingStock: openingQty,
          price: typedNumber(price) ?? 0,
          minThreshold: typedNumber(form.minThreshold) ?? 0,
          ...(openingQty > 0 ? { godownId, openingDate: date } : {}),
        }),
      `${form.name} added`,
    );
    if (!done) return;
    onSaved();
    if (another) {
      setForm({ ...form, name: '' });
      setOpening('');
      setPrice('');
      setDate('');
    } else {
      onClose();
    }
  }

  return (
    <FormModal
      title="Add New Stock Item"
      width={560}
      onCancel={onClose}
      testId="add-item-dialog"
      onSubmit={() => void save(false)}
      busy={busy}
      submitLabel="Add to Inventory"
      extraActions={
        <Button disabled={busy} onClick={() => void save(true)}>
          + Save & Add Another
        </Button>
      }
    >
      <DetailFields form={form} onChange={setForm} isNew />
      <div className="rv-stock-form__row">
        <Field label="Opening Stock">
          {(p) => <TextInput {...p} type="number" min={0} step="any" placeholder="0" value={opening} onChange={(e) => setOpening(e.target.value)} />}
        </Field>
        <Field label="Purchase Price (₹)">
          {(p) => <TextInput {...p} type="number" min={0} step="0.01" placeholder="0.00" value={price} onChange={(e) => setPrice(e.target.value)} />}
        </Field>
      </div>
      {openingQty > 0 && (
        <div className="rv-stock-form__row">
          <GodownField label="Opening Stock goes to" godowns={godowns} value={godownId} onChange={setGodownId} />
          <StockDateField label="Opening Stock Date" note="(leave blank for today)" value={date} onChange={setDate} />
        </div>
      )}
    </FormModal>
  );
}

/** "Edit Item": the details, and the stock correction when the counted total differs. */
export function EditItemDialog({
  item,
  godowns,
  onClose,
  onSaved,
}: {
  item: StockItemView;
  godowns: GodownView[];
  onClose(): void;
  onSaved(): void;
}) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [form, setForm] = useState<DetailsForm>({
    name: item.name,
    category: item.category,
    itemType: item.itemType ?? 'consumable',
    unit: item.unit,
    assetNature: item.assetType || 'Current Asset',
    minThreshold: String(item.minThreshold ?? 0),
  });
  const [total, setTotal] = useState(String(item.totalOwned));
  const [price, setPrice] = useState(String(item.lastPrice ?? 0));
  const [godownId, setGodownId] = useState(godowns[0]?.id ?? '');
  const [reason, setReason] = useState('');
  const [preview, setPreview] = useState<{ current: string; delta: string | null }>({ current: '', delta: null });
  const newTotal = typedNumber(total);
  const unitPrice = typedNumber(price);

  useEffect(() => {
    let live = true;
    correctionPreview(item.id, newTotal, unitPrice).then(
      (answer) => live && setPreview(answer),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [item.id, newTotal, unitPrice]);

  async function save() {
    if (busy) return;
    const correcting = newTotal !== undefined && newTotal !== item.totalOwned;
    const done = await act(
      () =>
        updateItem(
          item.id,
          detailsOf(form),
          typedNumber(form.minThreshold) ?? 0,
          newTotal === undefined ? undefined : { newTotal, ...(unitPrice === undefined ? {} : { price: unitPrice }), godownId, reason },
        ),
      correcting ? 'Stock updated & ledger re-synced' : 'Item updated',
    );
    if (done) {
      onSaved();
      onClose();
    }
  }

  return (
    <FormModal
      title="Edit Item"
      width={560}
      onCancel={onClose}
      testId="edit-item-dialog"
      onSubmit={() => void save()}
      busy={busy}
      submitLabel="Save Changes"
    >
      <DetailFields form={form} onChange={setForm} isNew={false} />
      <section className="rv-stock-correction" aria-label="Stock Correction / Opening Adjustment">
        <h3>Stock Correction / Opening Adjustment</h3>
        <p className="rv-stock-correction__current">{preview.current}</p>
        <div className="rv-stock-form__row">
          <Field label="New Total Qty">
            {(p) => <TextInput {...p} type="number" min={0} step="any" value={total} onChange={(e) => setTotal(e.target.value)} />}
          </Field>
          <Field label="Unit Price (₹)">
            {(p) => <TextInput {...p} type="number" min={0} step="0.01" value={price} onChange={(e) => setPrice(e.target.value)} />}
          </Field>
        </div>
        <div className="rv-stock-form__row">
          <GodownField label="Adjust In Godown" godowns={godowns} value={godownId} onChange={setGodownId} />
          <Field label="Reason (optional)">
            {(p) => (
              <TextInput {...p} placeholder="e.g. Physical recount, damage write-off" value={reason} onChange={(e) => setReason(e.target.value)} />
            )}
          </Field>
        </div>
        {preview.delta && (
          <p
            className={preview.delta.startsWith('▲') ? 'rv-stock-correction__delta rv-stock-correction__delta--up' : 'rv-stock-correction__delta'}
            role="status"
          >
            {preview.delta}
          </p>
        )}
      </section>
    </FormModal>
  );
}
