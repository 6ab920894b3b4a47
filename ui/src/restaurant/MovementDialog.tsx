import { useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { useCommandAction } from '../lib/useCommandAction';
import { stockMove, type MovementType, type StockItem } from './restaurantCommands';
import { MOVEMENT_CAPTIONS, readFigure, RESTAURANT_SAVE_TEXTS } from './restaurantText';

export interface MovementDialogProps {
  item: StockItem;
  type: MovementType;
  onSaved(): void;
  onCancel(): void;
}

/** Buy, Use or Adjust one item; the core checks the figures and answers the new level. */
export function MovementDialog({ item, type, onSaved, onCancel }: MovementDialogProps) {
  const notify = useNotices();
  const [busy, save] = useCommandAction(RESTAURANT_SAVE_TEXTS);
  const [quantity, setQuantity] = useState('');
  const [price, setPrice] = useState(String(item.lastPrice));
  const [note, setNote] = useState('');
  const caption = MOVEMENT_CAPTIONS[type];

  async function submit() {
    if (busy) return;
    // An empty or unreadable quantity goes as 0, which the core refuses with its message.
    const typed = readFigure(quantity);
    const amount = typed === null || Number.isNaN(typed) ? 0 : typed;
    const typedPrice = readFigure(price);
    const unitPrice = type === 'purchase' && typedPrice !== null && !Number.isNaN(typedPrice) ? typedPrice : null;
    if (!(await save(() => stockMove(item.id, type, amount, unitPrice, note)))) return;
    notify.success('Stock updated');
    onSaved();
  }

  return (
    <FormModal
      title={caption}
      description={
        <>
          <strong>{item.name}</strong> · In stock: {item.currentStock} {item.unit}
        </>
      }
      onSubmit={() => void submit()}
      onCancel={onCancel}
      busy={busy}
      submitLabel={`Confirm ${caption}`}
    >
      <div className="rv-restaurant-form">
        <Field label={type === 'adjust' ? `New stock level (${item.unit})` : `Quantity (${item.unit})`}>
          {(control) => <TextInput {...control} type="number" min={0} step="any" value={quantity} onChange={(e) => setQuantity(e.target.value)} />}
        </Field>
        {type === 'purchase' && (
          <Field label={`Price per ${item.unit}`}>
            {(control) => <TextInput {...control} type="number" min={0} step="any" value={price} onChange={(e) => setPrice(e.target.value)} />}
          </Field>
        )}
        <Field label="Note (optional)" className="rv-restaurant-form__wide">
          {(control) => <TextInput {...control} value={note} autoComplete="off" onChange={(e) => setNote(e.target.value)} />}
        </Field>
      </div>
    </FormModal>
  );
}
