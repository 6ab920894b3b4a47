import { useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { FormModal } from '../lib/ui/FormModal';
import { Modal } from '../lib/ui/Modal';
import { Table } from '../lib/ui/Table';
import { PasswordInput } from '../lib/ui/PasswordInput';
import { useCommandAction } from '../lib/useCommandAction';
import { bulkEdit, bulkMove, deleteLog, saveGodown, type BulkRow, type GodownView, type StockItemView } from './inventoryCommands';
import { GodownField, StockDateField } from './StockFields';
import { countText, heldIn, STOCK_ACTION_TEXTS } from './stockTexts';

/** "Bulk Purchase" / "Bulk Consume" on the selected items. Escape does not close it. */
export function BulkMoveDialog({
  kind,
  items,
  godowns,
  onClose,
  onDone,
}: {
  kind: 'purchase' | 'consume';
  items: StockItemView[];
  godowns: GodownView[];
  onClose(): void;
  onDone(): void;
}) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const notify = useNotices();
  const [godownId, setGodownId] = useState(godowns[0]?.id ?? '');
  const [date, setDate] = useState('');
  const [description, setDescription] = useState('');
  const [rows, setRows] = useState<BulkRow[]>(items.map((item) => ({ itemId: item.id, quantity: '', price: '' })));
  const buying = kind === 'purchase';
  const word = buying ? 'purchase' : 'consume';

  const setRow = (index: number, patch: Partial<BulkRow>) => setRows((all) => all.map((row, i) => (i === index ? { ...row, ...patch } : row)));

  async function confirm() {
    if (busy) return;
    let updated = 0;
    const done = await act(async () => {
      updated = (await bulkMove(kind, buying ? rows : rows.map(({ itemId, quantity }) => ({ itemId, quantity })), godownId, date, description))
        .updated;
    });
    if (done) {
      notify.success(`Bulk ${word}: ${countText(updated, 'item')} updated`);
      onDone();
    }
  }

  return (
    <Modal
      open
      title={buying ? 'Bulk Purchase' : 'Bulk Consume'}
      description={`${countText(items.length, 'item')} selected`}
      width={680}
      onCancel={() => undefined}
      testId="bulk-move-dialog"
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button variant="primary" busy={busy} busyLabel="Saving…" onClick={() => void confirm()}>
            {buying ? 'Confirm Purchase' : 'Confirm Consume'}
          </Button>
        </>
      }
    >
      <div className="rv-stock-form__row rv-stock-form__row--three">
        <GodownField label="Godown" godowns={godowns} value={godownId} onChange={setGodownId} />
        <StockDateField label="Date" note="(optional)" value={date} onChange={setDate} />
        <Field label="Description">
          {(p) => <TextInput {...p} placeholder="optional note" value={description} onChange={(e) => setDescription(e.target.value)} />}
        </Field>
      </div>
      <Table label={buying ? 'Items to purchase' : 'Items to consume'}>
        <thead>
          <tr>
            <th>Item</th>
            <th className="rv-num">In Stock</th>
            <th>Qty</th>
            {buying && <th>Price</th>}
          </tr>
        </thead>
        <tbody>
          {items.map((item, index) => (
            <tr key={item.id}>
              <td>
                <div className="rv-stock-item__name">{item.name}</div>
                <div className="rv-stock-item__meta">{`${item.category} · ${item.unit}`}</div>
              </td>
              <td className="rv-num">{buying ? item.inStore : heldIn(item, godownId)}</td>
              <td>
                <TextInput
                  aria-label={`Qty of ${item.name}`}
                  type="number"
                  min={0}
                  step="any"
                  placeholder="0"
                  value={rows[index]!.quantity}
                  onChange={(e) => setRow(index, { quantity: e.target.value })}
                />
              </td>
              {buying && (
                <td>
                  <TextInput
                    aria-label={`Price of ${item.name}`}
                    type="number"
                    min={0}
                    step="0.01"
                    placeholder={String(item.lastPrice ?? 0)}
                    value={rows[index]!.price}
                    onChange={(e) => setRow(index, { price: e.target.value })}
                  />
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </Table>
    </Modal>
  );
}

/** "Bulk Edit": a category and / or a threshold for every selected item. */
export function BulkEditDialog({ ids, onClose, onDone }: { ids: string[]; onClose(): void; onDone(): void }) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const notify = useNotices();
  const [category, setCategory] = useState('');
  const [threshold, setThreshold] = useState('');

  async function save() {
    if (busy) return;
    if (category.trim() === '' && threshold.trim() === '') {
      notify.warn('Enter at least one field to update');
      return;
    }
    let updated = 0;
    const done = await act(async () => {
      updated = (await bulkEdit(ids, category, threshold)).updated;
    });
    if (done) {
      notify.success(`Updated ${countText(updated, 'item')}`);
      onDone();
    }
  }

  return (
    <FormModal
      title="Bulk Edit"
      description={`${countText(ids.length, 'item')} selected`}
      testId="bulk-edit-dialog"
      onCancel={onClose}
      keepOnEscape
      onSubmit={() => void save()}
      busy={busy}
      submitLabel="Apply"
    >
      <Field label="New Category (blank = keep)">
        {(p) => <TextInput {...p} placeholder="e.g. Toiletries" value={category} onChange={(e) => setCategory(e.target.value)} />}
      </Field>
      <Field label="Min Threshold (blank = keep)">
        {(p) => <TextInput {...p} placeholder="e.g. 5" value={threshold} onChange={(e) => setThreshold(e.target.value)} />}
      </Field>
    </FormModal>
  );
}

/** "New Godown" / "Edit Godown". */
export function GodownDialog({ godown, onClose, onSaved }: { godown: GodownView | null; onClose(): void; onSaved(): void }) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [name, setName] = useState(godown?.name ?? '');
  const [description, setDescription] = useState(godown?.description ?? '');

  async function save() {
    if (busy || name.trim() === '') return;
    const done = await act(() => saveGodown(godown?.id ?? null, name, description), godown ? 'Godown updated' : 'Godown added');
    if (done) onSaved();
  }

  return (
    <FormModal
      title={godown ? 'Edit Godown' : 'New Godown'}
      onCancel={onClose}
      testId="godown-dialog"
      onSubmit={() => void save()}
      busy={busy}
      submitLabel={godown ? 'Update' : 'Add Godown'}
    >
      <Field label="Name" required>
        {(p) => <TextInput {...p} placeholder="e.g. Main Store, Cold Storage" value={name} onChange={(e) => setName(e.target.value)} />}
      </Field>
      <Field label="Description">
        {(p) => <TextInput {...p} placeholder="Optional" value={description} onChange={(e) => setDescription(e.target.value)} />}
      </Field>
    </FormModal>
  );
}

/** "Security Verification": the passkey is asked on every log deletion. */
export function LogDeleteDialog({ logId, onClose, onDone }: { logId: string; onClose(): void; onDone(): void }) {
  const [busy, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [passkey, setPasskey] = useState('');

  async function confirm() {
    if (busy) return;
    const done = await act(() => deleteLog(logId, passkey), 'Log deleted and stock reversed');
    if (done) onDone();
    else setPasskey('');
  }

  return (
    <Modal
      open
      title="Security Verification"
      description="Delete log and reverse stock change."
      role="alertdialog"
      width={380}
      onCancel={onClose}
      testId="log-delete-dialog"
      onSubmit={(event) => {
        event.preventDefault();
        void confirm();
      }}
      footer={
        <>
          <Button onClick={onClose}>Cancel</Button>
          <Button type="submit" variant="danger" busy={busy} busyLabel="Checking…">
            Confirm Delete
          </Button>
        </>
      }
    >
      <Field label="Passkey">
        {(p) => <PasswordInput {...p} placeholder="••••" value={passkey} onChange={(e) => setPasskey(e.target.value)} autoComplete="off" />}
      </Field>
    </Modal>
  );
}
