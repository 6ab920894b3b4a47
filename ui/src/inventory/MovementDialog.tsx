import { useState } from 'react';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { useCommandAction } from '../lib/useCommandAction';
import { moveStock, type GodownView, type MovementKind, type StockItemView } from './inventoryCommands';
import { GodownField, StockDateField } from './StockFields';
import { GODOWN_FIELD_LABELS, heldIn, MOVEMENT_TITLES, STOCK_ACTION_TEXTS, typedNumber } from './stockTexts';

export interface MovementTarget {
  item: StockItemView;
  kind: MovementKind;
  /** The source preselected, e.g. from a godown's own list. */
  godownId?: string;
}

/** One movement of one item: the fields its kind needs, then the core decides. */
export function MovementDialog({
  target,
  godowns,
  onClose,
  onDone,
}: {
  target: MovementTarget;
  godowns: GodownView[];
  onClose(): void;
  onDone(): void;
}) {
  const { item, kind } = target;
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [quantity, setQuantity] = useState('');
  const [godownId, setGodownId] = useState(target.godownId ?? godowns[0]?.id ?? '');
  const others = godowns.filter((g) => g.id !== godownId);
  const [toGodownId, setToGodownId] = useState((godowns[1] ?? godowns[0])?.id ?? '');
  // The destination lists the other godowns; with only one godown, that one.
  const destination = others.some((g) => g.id === toGodownId) ? toGodownId : (others[0]?.id ?? toGodownId);
  const [price, setPrice] = useState('');
  const [issuedTo, setIssuedTo] = useState('');
  const [note, setNote] = useState('');
  const [date, setDate] = useState('');
  const qty = typedNumber(quantity);
  const ready = qty !== undefined && qty > 0;
  const dated = kind === 'purchase' || kind === 'consume';

  async function confirm() {
    if (!ready || busy) return;
    const done = await act(
      () =>
        moveStock({
          itemId: item.id,
          kind,
          quantity: qty,
          ...(kind === 'retire' ? {} : { godownId }),
          ...(kind === 'transfer' ? { toGodownId: destination } : {}),
          ...(kind === 'purchase' ? { price: typedNumber(price) ?? 0 } : {}),
          ...(kind === 'issue' ? { issuedTo } : {}),
          note,
          ...(dated ? { date } : {}),
        }),
      'Stock updated',
    );
    if (done) onDone();
  }

  return (
    <FormModal
      title={MOVEMENT_TITLES[kind]}
      description={`${item.name} · ${item.inStore} ${item.unit} in store${item.inUseCount > 0 ? ` · ${item.inUseCount} in use` : ''}`}
      onCancel={onClose}
      testId="movement-dialog"
      onSubmit={() => void confirm()}
      busy={busy}
      submitLabel="Confirm"
      submitDisabled={!ready}
    >
      <Field label="Quantity" required>
        {(p) => <TextInput {...p} type="number" min={1} step="any" placeholder="0" value={quantity} onChange={(e) => setQuantity(e.target.value)} />}
      </Field>
      {kind !== 'retire' && (
        <GodownField
          label={GODOWN_FIELD_LABELS[kind] ?? 'Godown'}
          godowns={godowns}
          value={godownId}
          onChange={setGodownId}
          describe={(g) => `${g.name} — ${heldIn(item, g.id)} ${item.unit} available`}
        />
      )}
      {kind === 'transfer' && (
        <GodownField label="To Godown" godowns={others.length > 0 ? others : godowns} value={destination} onChange={setToGodownId} />
      )}
      {kind === 'purchase' && (
        <Field label="Price per unit (₹)">
          {(p) => <TextInput {...p} type="number" min={0} step="0.01" placeholder="0.00" value={price} onChange={(e) => setPrice(e.target.value)} />}
        </Field>
      )}
      {kind === 'issue' && (
        <Field label="Issued to (room / area)">
          {(p) => <TextInput {...p} placeholder="e.g. Room 101, Housekeeping" value={issuedTo} onChange={(e) => setIssuedTo(e.target.value)} />}
        </Field>
      )}
      <Field label="Note / Reference">
        {(p) => <TextInput {...p} placeholder="Optional note or batch reference" value={note} onChange={(e) => setNote(e.target.value)} />}
      </Field>
      {dated && <StockDateField label="Date" note="(leave blank for today)" value={date} onChange={setDate} />}
    </FormModal>
  );
}
