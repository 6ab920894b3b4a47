import { ChefHat, ClipboardList, Printer } from 'lucide-react';
import { useState } from 'react';
import { useConfirm } from '../lib/confirm/useConfirm';
import { warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Modal } from '../lib/ui/Modal';
import { Select, TextInput } from '../lib/ui/Input';
import type { MenuItem } from './restaurantCommands';
import { orderVoid, PAYMENT_MODES, tabAddItems, tabPay, type CartLine, type PaymentMode, type RestaurantOrder } from './orderCommands';
import { cartWithOne, money2, overpaymentQuestion, qtyInCart, readAmount } from './orderText';
import { shortWhen } from './restaurantText';

interface TabsProps {
  tabs: RestaurantOrder[];
  items: MenuItem[];
  canEdit: boolean;
  onChanged(): Promise<void>;
  onPrint(orderId: string): void;
  /** The kitchen ticket of the tab from this order line on (0: all of it). */
  onPrintKot(orderId: string, fromLine: number): void;
}

/** "Open Tabs": one card per open order; a card opens its tab dialog. */
export function OpenTabsTab({ tabs, items, canEdit, onChanged, onPrint, onPrintKot }: TabsProps) {
  const [openId, setOpenId] = useState<string | null>(null);
  const open = tabs.find((tab) => tab.id === openId) ?? null;
  if (tabs.length === 0) return <EmptyState icon={<ClipboardList />} title="No open tabs" />;
  return (
    <div className="rv-tabs-grid" data-testid="open-tabs">
      {tabs.map((tab) => (
        <button key={tab.id} type="button" className="rv-tab-card" onClick={() => setOpenId(tab.id)} aria-label={`Tab ${tab.reference}`}>
          <span className="rv-tab-card__name">{tab.customerName || 'Walk-in'}</span>
          <span className="rv-tab-card__ref">{tab.reference}</span>
          <span className="rv-tab-card__badge" data-kind={tab.type}>
            {tab.type === 'inside' ? 'Inside' : 'Outside'}
          </span>
          <span className="rv-pos__muted">{`${tab.items.length} item(s) · opened ${shortWhen(tab.createdAt)}`}</span>
          {tab.tableNo && <span className="rv-pos__muted">Table {tab.tableNo}</span>}
          <span className="rv-tab-card__balance">Balance ₹{tab.balance}</span>
        </button>
      ))}
      {open && (
        <TabDialog
          tab={open}
          items={items}
          canEdit={canEdit}
          onChanged={onChanged}
          onPrint={() => onPrint(open.id)}
          onPrintKot={(fromLine) => onPrintKot(open.id, fromLine)}
          onClose={() => setOpenId(null)}
        />
      )}
    </div>
  );
}

interface DialogProps {
  tab: RestaurantOrder;
  items: MenuItem[];
  canEdit: boolean;
  onChanged(): Promise<void>;
  onPrint(): void;
  onPrintKot(fromLine: number): void;
  onClose(): void;
}

/** One open tab: its items, more items, payments, and void. */
function TabDialog({ tab, items, canEdit, onChanged, onPrint, onPrintKot, onClose }: DialogProps) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [adding, setAdding] = useState<CartLine[]>([]);
  const [amountText, setAmountText] = useState('');
  const [mode, setMode] = useState<PaymentMode>('Cash');
  const [busy, setBusy] = useState(false);
  /** Where the lines added a moment ago begin: their kitchen ticket is offered. */
  const [addedFrom, setAddedFrom] = useState<number | null>(null);

  const addedCount = adding.reduce((n, line) => n + line.qty, 0);
  const addedSum = adding.reduce((sum, line) => sum + (items.find((item) => item.id === line.menuItemId)?.price ?? 0) * line.qty, 0);

  async function run(work: () => Promise<void>, failure: string) {
    setBusy(true);
    try {
      await work();
    } catch (err) {
      warnOrError(notify, err, failure, 6000);
    } finally {
      setBusy(false);
    }
  }

  const addItems = () =>
    run(async () => {
      const firstAdded = tab.items.length;
      await tabAddItems(tab.id, adding);
      notify.success(`${adding.length} item(s) added to tab`);
      setAdding([]);
      setAddedFrom(firstAdded);
      await onChanged();
    }, 'Failed to add items: ');

  async function record() {
    const amount = readAmount(amountText);
    if (!(amount > 0)) {
      notify.warn('Enter a valid amount');
      return;
    }
    const question = overpaymentQuestion(amount, tab.balance);
    if (question && !(await confirm({ title: 'Overpayment?', message: question, confirmLabel: 'Record' }))) return;
    await run(async () => {
      const paid = await tabPay(tab.id, amount, mode);
      setAmountText('');
      if (paid.status === 'paid') {
        notify.success(`Tab settled — ₹${amount} received`);
        onClose();
      } else {
        notify.success(`Payment ₹${amount} recorded — balance ₹${money2(paid.balance)}`);
      }
      await onChanged();
    }, 'Payment failed: ');
  }

  async function voidTab() {
    const sure = await confirm({
      title: 'Void this order?',
      message: `Reverses stock deduction and finance entries for ${tab.reference}.`,
      confirmLabel: 'Void',
      danger: true,
    });
    if (!sure) return;
    await run(async () => {
      await orderVoid(tab.id);
      notify.success(`Order ${tab.reference} voided`);
      onClose();
      await onChanged();
    }, 'Void failed: ');
  }

  return (
    <Modal
      open
      title="Open Tab"
      description={
        <>
          <strong>{tab.customerName || 'Walk-in Guest'}</strong> · {tab.reference}
        </>
      }
      width={640}
      onCancel={onClose}
      testId="tab-dialog"
      footer={
        <>
          <span className="rv-tab-dialog__outstanding">Outstanding ₹{tab.balance}</span>
          {addedFrom !== null && (
            <Button icon={<ChefHat />} onClick={() => onPrintKot(addedFrom)}>
              Print KOT (added items)
            </Button>
          )}
          <Button icon={<ChefHat />} onClick={() => onPrintKot(0)}>
            Print KOT
          </Button>
          <Button icon={<Printer />} onClick={onPrint}>
            Print
          </Button>
          <Button variant="danger" disabled={!canEdit || busy} onClick={() => void voidTab()}>
            Void
          </Button>
        </>
      }
    >
      <section className="rv-tab-dialog__section" aria-label="Items on tab">
        <h4>Items on tab</h4>
        <ul className="rv-tab-dialog__list">
          {tab.items.map((line, index) => (
            <li key={`${line.menuItemId}-${index}`}>
              <span>{`${line.name} × ${line.qty}`}</span>
              <span>₹{line.lineTotal}</span>
            </li>
          ))}
        </ul>
      </section>
      <section className="rv-tab-dialog__section" aria-label="Add more">
        <h4>Add more</h4>
        <div className="rv-tab-dialog__menu">
          {items.map((item) => {
            const qty = qtyInCart(adding, item.id);
            return (
              <Button key={item.id} size="sm" disabled={!canEdit} onClick={() => setAdding((held) => cartWithOne(held, item.id))}>
                {`${item.name} ₹${item.price}${qty > 0 ? ` ×${qty}` : ''}`}
              </Button>
            );
          })}
        </div>
        {adding.length > 0 && (
          <Button variant="primary" size="sm" busy={busy} onClick={() => void addItems()}>
            {`+ Add ${addedCount} item(s) — ₹${addedSum}`}
          </Button>
        )}
      </section>
      {tab.payments.length > 0 && (
        <section className="rv-tab-dialog__section" aria-label="Payments">
          <h4>Payments</h4>
          <ul className="rv-tab-dialog__list">
            {tab.payments.map((payment) => (
              <li key={payment.id}>
                <span>{`${shortWhen(payment.date)} · ${payment.mode}`}</span>
                <span>₹{payment.amount}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
      <section className="rv-tab-dialog__section" aria-label="Record payment">
        <h4>Record payment</h4>
        <div className="rv-tab-dialog__pay">
          <TextInput
            aria-label="Amount"
            type="number"
            min={0}
            placeholder={`Up to ₹${tab.balance}`}
            value={amountText}
            onChange={(e) => setAmountText(e.target.value)}
          />
          <Select aria-label="Mode" value={mode} onChange={(e) => setMode(e.target.value as PaymentMode)}>
            {PAYMENT_MODES.map((m) => (
              <option key={m}>{m}</option>
            ))}
          </Select>
          <Button variant="primary" disabled={!canEdit} busy={busy} onClick={() => void record()}>
            Record
          </Button>
          <Button variant="ghost" disabled={!canEdit} onClick={() => setAmountText(String(tab.balance))}>
            Settle full balance
          </Button>
        </div>
      </section>
    </Modal>
  );
}
