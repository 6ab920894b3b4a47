import { useEffect, useState } from 'react';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Field } from '../../lib/ui/Field';
import { Select, TextInput } from '../../lib/ui/Input';
import { Modal } from '../../lib/ui/Modal';
import { catalogueSave, catalogueStockChoices, type Catalogue, type CatalogueRecord, type CatalogueTab } from '../frontofficeCommands';

interface Props {
  tab: CatalogueTab;
  /** The record being edited; null for "Add". */
  record: CatalogueRecord | null;
  catalogue: Catalogue;
  onClose(): void;
  onSaved(): void;
}

type Values = Record<string, string>;

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

/** The form's starting values: the record's, or the tab's defaults for a new one. */
function startValues(tab: CatalogueTab, record: CatalogueRecord | null, catalogue: Catalogue): Values {
  switch (tab) {
    case 'types':
      return { name: text(record?.name), price: text(record?.price ?? 0) };
    case 'floors':
      return { name: text(record?.name), description: text(record?.description) };
    case 'rooms':
      return {
        number: text(record?.number),
        floor: text(record?.floor ?? catalogue.floors[0]?.name ?? '1st Floor'),
        typeId: text(record?.typeId ?? catalogue.roomTypes[0]?.id ?? ''),
      };
    case 'addons':
      return {
        name: text(record?.name),
        category: text(record?.category ?? 'General'),
        price: text(record?.price ?? 0),
        inventoryItemId: text(record?.inventoryItemId),
      };
  }
}

/** What the core receives: numbers as numbers, the rest as typed. */
function recordOf(values: Values, id: string | undefined): Record<string, unknown> {
  const out: Record<string, unknown> = id ? { id } : {};
  for (const [key, value] of Object.entries(values)) out[key] = key === 'price' ? Number(value) || 0 : value;
  return out;
}

/** "New Item" / "Edit Item" of a catalogue tab; the core validates and stores one record. */
export function CatalogueForm({ tab, record, catalogue, onClose, onSaved }: Props) {
  const notify = useNotices();
  const [values, setValues] = useState<Values>(() => startValues(tab, record, catalogue));
  const [saving, setSaving] = useState(false);
  const [stock, setStock] = useState<{ id: string; label: string }[]>([]);
  const set = (key: string, value: string) => setValues((v) => ({ ...v, [key]: value }));

  useEffect(() => {
    if (tab === 'addons') catalogueStockChoices().then(setStock, () => setStock([]));
  }, [tab]);

  async function commit() {
    setSaving(true);
    try {
      await catalogueSave(tab, recordOf(values, record?.id));
      onSaved();
    } catch (err) {
      warnOrError(notify, err, 'Save failed: ');
    } finally {
      setSaving(false);
    }
  }

  const input = (key: string, label: string, placeholder?: string, required = false, type = 'text') => (
    <Field label={label} required={required}>
      {(c) => (
        <TextInput {...c} type={type} required={required} placeholder={placeholder} value={values[key]} onChange={(e) => set(key, e.target.value)} />
      )}
    </Field>
  );

  return (
    <Modal
      open
      title={record ? 'Edit Item' : 'New Item'}
      onCancel={onClose}
      testId="catalogue-form"
      onSubmit={(e) => {
        e.preventDefault();
        void commit();
      }}
      footer={
        <>
          <Button onClick={onClose} disabled={saving}>
            Abort
          </Button>
          <Button type="submit" variant="primary" busy={saving} busyLabel="Saving…">
            Commit Changes
          </Button>
        </>
      }
    >
      {tab === 'types' && (
        <>
          {input('name', 'Category Name', 'e.g. Presidential Suite', true)}
          {input('price', 'Daily Price (Rs)', undefined, true, 'number')}
        </>
      )}
      {tab === 'floors' && (
        <>
          {input('name', 'Floor Name', 'e.g. 1st Floor', true)}
          {input('description', 'Description / Purpose', 'e.g. Executive Wing')}
        </>
      )}
      {tab === 'rooms' && (
        <>
          {input('number', 'Room Number', 'e.g. 301', true)}
          <Field label="Location Floor">
            {(c) => (
              <Select {...c} value={values.floor} onChange={(e) => set('floor', e.target.value)}>
                {catalogue.floors.length === 0 && <option value={values.floor}>No Floors Available</option>}
                {catalogue.floors.map((f) => (
                  <option key={f.id} value={text(f.name)}>
                    {text(f.name)}
                  </option>
                ))}
              </Select>
            )}
          </Field>
          <Field label="Architecture Type">
            {(c) => (
              <Select {...c} value={values.typeId} onChange={(e) => set('typeId', e.target.value)}>
                {catalogue.roomTypes.map((t) => (
                  <option key={t.id} value={t.id}>
                    {text(t.name)}
                  </option>
                ))}
              </Select>
            )}
          </Field>
        </>
      )}
      {tab === 'addons' && (
        <>
          {input('name', 'Addon Name', 'e.g. Airport Transfer', true)}
          {input('category', 'Category', undefined, true)}
          {input('price', 'Price (Rs)', undefined, true, 'number')}
          <Field label="Linked Stock Item (Auto-deduct on use)" hint="When linked, stock will auto-deduct when this addon is used in a booking">
            {(c) => (
              <Select {...c} value={values.inventoryItemId} onChange={(e) => set('inventoryItemId', e.target.value)}>
                <option value="">None (No stock linkage)</option>
                {stock.map((item) => (
                  <option key={item.id} value={item.id}>
                    {item.label}
                  </option>
                ))}
              </Select>
            )}
          </Field>
        </>
      )}
    </Modal>
  );
}
