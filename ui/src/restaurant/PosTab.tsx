import { UtensilsCrossed } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { useRestOfWindow } from '../lib/ui/useRestOfWindow';
import {
  cartPrice,
  customerSuggest,
  orderPlace,
  PAYMENT_MODES,
  type CartLine,
  type Customer,
  type OrderType,
  type PaymentMode,
  type PaymentType,
  type PosData,
  type PricedCart,
  type RestaurantOrder,
} from './orderCommands';
import { cartStepped, cartWithOne, itemsText, qtyInCart } from './orderText';

const SUGGEST_DELAY_MS = 120;
// The POS fills the window down to the page's bottom padding (--space-4), so the
// order panel and its button show whole; lists scroll inside their panels.
const PAGE_BOTTOM_PX = 32;
const LEAST_HEIGHT_PX = 320;

interface Props {
  data: PosData;
  canEdit: boolean;
  /** A placed order: the screen reloads its lists and opens the previews. */
  onPlaced(order: RestaurantOrder): void;
}

/** "POS": the customer, the menu grid and the cart priced by the core. */
export function PosTab({ data, canEdit, onPlaced }: Props) {
  const notify = useNotices();
  const [type, setType] = useState<OrderType>('outside');
  const [bookingId, setBookingId] = useState('');
  const [name, setName] = useState('');
  const [phone, setPhone] = useState('');
  const [picked, setPicked] = useState<Customer | null>(null);
  const [suggestions, setSuggestions] = useState<Customer[]>([]);
  const [tableNo, setTableNo] = useState('');
  const [waiter, setWaiter] = useState('');
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [cart, setCart] = useState<CartLine[]>([]);
  const [paymentType, setPaymentType] = useState<PaymentType>('prepaid');
  const [discountText, setDiscountText] = useState('');
  const [mode, setMode] = useState<PaymentMode>('Cash');
  const [priced, setPriced] = useState<PricedCart | null>(null);
  const [busy, setBusy] = useState(false);
  const typed = useRef<'name' | 'phone'>('name');
  const [fitRef, fitHeight] = useRestOfWindow<HTMLDivElement>(PAGE_BOTTOM_PX, LEAST_HEIGHT_PX);

  const discount = discountText.trim() === '' ? null : Number(discountText);

  if (cart.length === 0 && priced !== null) setPriced(null);
  useEffect(() => {
    if (cart.length === 0) return;
    let live = true;
    cartPrice(cart, discount !== null && Number.isFinite(discount) && discount >= 0 ? discount : null).then(
      (answer) => live && setPriced(answer),
      (err: unknown) => live && notify.error('Could not price the cart: ', err),
    );
    return () => {
      live = false;
    };
  }, [cart, discount, notify]);

  // Suggestions follow the field last typed in, 120 ms after the last key.
  useEffect(() => {
    if (type !== 'outside') return;
    const text = typed.current === 'name' ? name.trim() : phone.trim();
    if (!text || picked) {
      setSuggestions([]);
      return;
    }
    let live = true;
    const timer = setTimeout(() => {
      customerSuggest(typed.current === 'name' ? text : '', typed.current === 'phone' ? text : '').then(
        (found) => live && setSuggestions(found),
        () => live && setSuggestions([]),
      );
    }, SUGGEST_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [name, phone, picked, type]);

  const shownItems = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return data.items.filter((item) => (!category || item.category === category) && (!needle || item.name.toLowerCase().includes(needle)));
  }, [category, data.items, search]);

  function switchType(next: OrderType) {
    setType(next);
    if (next === 'inside') setPicked(null);
    else setBookingId('');
  }

  function chooseBooking(id: string) {
    setBookingId(id);
    const guest = data.guests.find((g) => g.id === id);
    setName(guest?.name ?? '');
    setPhone(guest?.phone ?? '');
  }

  function pick(customer: Customer) {
    setPicked(customer);
    setName(customer.name);
    setPhone(customer.phone);
    setSuggestions([]);
  }

  async function place() {
    setBusy(true);
    try {
      const order = await orderPlace({
        type,
        paymentType,
        lines: cart,
        discount: discountText.trim() === '' ? 0 : Number(discountText),
        paymentMode: mode,
        bookingId: type === 'inside' ? bookingId : '',
        customerId: type === 'outside' && picked ? picked.id : '',
        customerName: name,
        customerPhone: phone,
        tableNo,
        waiterName: waiter,
      });
      notify.success(`Order ${order.reference} ${order.status === 'paid' ? 'paid' : 'opened'}`);
      setCart([]);
      setDiscountText('');
      setTableNo('');
      setName('');
      setPhone('');
      setPicked(null);
      setBookingId('');
      setWaiter('');
      onPlaced(order);
    } catch (err) {
      warnOrError(notify, err, 'Order placement failed: ', 8000);
    } finally {
      setBusy(false);
    }
  }

  const count = priced?.lines.length ?? 0;
  return (
    <div className="rv-pos" data-testid="restaurant-pos" ref={fitRef} style={fitHeight === null ? undefined : { height: fitHeight }}>
      <section className="rv-pos__customer" aria-label="Customer">
        <h3 className="rv-pos__caption">Customer</h3>
        <div className="rv-pos__switch" role="radiogroup" aria-label="Customer type">
          <button type="button" role="radio" aria-checked={type === 'inside'} onClick={() => switchType('inside')}>
            🏨 Inside (Hotel Guest)
          </button>
          <button type="button" role="radio" aria-checked={type === 'outside'} onClick={() => switchType('outside')}>
            🚶 Outside (Walk-in)
          </button>
        </div>
        {type === 'inside' ? (
          <Field label="Active Booking">
            {(control) => (
              <Select {...control} value={bookingId} onChange={(e) => chooseBooking(e.target.value)}>
                <option value="">Pick guest…</option>
                {data.guests.map((guest) => (
                  <option key={guest.id} value={guest.id}>
                    {guest.label}
                  </option>
                ))}
              </Select>
            )}
          </Field>
        ) : (
          <div className="rv-pos__walk-in">
            <Field label="Name">
              {(control) => (
                <TextInput
                  {...control}
                  value={name}
                  autoComplete="off"
                  onChange={(e) => {
                    typed.current = 'name';
                    setName(e.target.value);
                  }}
                />
              )}
            </Field>
            <Field label="Phone">
              {(control) => (
                <TextInput
                  {...control}
                  value={phone}
                  inputMode="tel"
                  autoComplete="off"
                  onChange={(e) => {
                    typed.current = 'phone';
                    setPhone(e.target.value);
                  }}
                />
              )}
            </Field>
            {suggestions.length > 0 && (
              <ul className="rv-pos__suggestions" aria-label="Customer suggestions">
                {suggestions.map((customer) => (
                  <li key={customer.id}>
                    <button type="button" onClick={() => pick(customer)}>
                      <span>{customer.name}</span>
                      <span className="rv-pos__muted">{customer.phone}</span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
        )}
        <div className="rv-pos__pair">
          <Field label="Table # (optional)">
            {(control) => <TextInput {...control} value={tableNo} placeholder="T-1" onChange={(e) => setTableNo(e.target.value)} />}
          </Field>
          <Field label="Waiter (optional)">
            {(control) => <TextInput {...control} value={waiter} placeholder={data.userName} onChange={(e) => setWaiter(e.target.value)} />}
          </Field>
        </div>
      </section>

      <section className="rv-pos__menu" aria-label="Menu">
        <div className="rv-pos__filters">
          <TextInput aria-label="Search menu" placeholder="Search menu…" value={search} onChange={(e) => setSearch(e.target.value)} />
          <Select aria-label="Category" value={category} onChange={(e) => setCategory(e.target.value)}>
            <option value="">All categories</option>
            {data.categories.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </Select>
        </div>
        {shownItems.length === 0 ? (
          <EmptyState icon={<UtensilsCrossed />} title="No menu items. Go to Menu tab to add." />
        ) : (
          <div className="rv-pos__grid">
            {shownItems.map((item) => {
              const qty = qtyInCart(cart, item.id);
              return (
                <button
                  key={item.id}
                  type="button"
                  className="rv-pos__tile"
                  data-chosen={qty > 0 || undefined}
                  aria-label={`Add ${item.name}`}
                  disabled={!canEdit}
                  onClick={() => setCart((held) => cartWithOne(held, item.id))}
                >
                  <span className="rv-pos__tile-name">{item.name}</span>
                  <span className="rv-pos__muted">{item.category}</span>
                  <span className="rv-pos__tile-price">₹{item.price}</span>
                  {qty > 0 && <span className="rv-pos__tile-qty">×{qty}</span>}
                </button>
              );
            })}
          </div>
        )}
      </section>

      <section className="rv-pos__order" aria-label="Order">
        <div className="rv-pos__order-head">
          <h3 className="rv-pos__caption">Order</h3>
          <span className="rv-pos__muted">{itemsText(count)}</span>
        </div>
        <div className="rv-pos__switch" role="radiogroup" aria-label="Payment type">
          <button type="button" role="radio" aria-checked={paymentType === 'prepaid'} onClick={() => setPaymentType('prepaid')}>
            💳 Prepaid
          </button>
          <button type="button" role="radio" aria-checked={paymentType === 'postpaid'} onClick={() => setPaymentType('postpaid')}>
            📒 Postpaid (Tab)
          </button>
        </div>
        {!priced || priced.lines.length === 0 ? (
          <p className="rv-pos__muted rv-pos__empty">Tap menu items to add</p>
        ) : (
          <ul className="rv-pos__lines" aria-label="Cart">
            {priced.lines.map((line) => (
              <li key={line.menuItemId}>
                <div className="rv-pos__line-text">
                  <div className="rv-pos__line-name" title={line.name}>
                    {line.name}
                  </div>
                  <div className="rv-pos__muted">
                    ₹{line.unitPrice} × {line.qty}
                    {line.taxPercent > 0 ? ` + ${line.taxPercent}% tax` : ''}
                  </div>
                </div>
                <div className="rv-pos__stepper">
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`One less ${line.name}`}
                    onClick={() => setCart((held) => cartStepped(held, line.menuItemId, -1))}
                  >
                    −
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    aria-label={`One more ${line.name}`}
                    onClick={() => setCart((held) => cartStepped(held, line.menuItemId, 1))}
                  >
                    +
                  </Button>
                </div>
                <span className="rv-pos__amount">₹{line.lineTotal}</span>
              </li>
            ))}
          </ul>
        )}
        <dl className="rv-pos__totals">
          <dt>Subtotal</dt>
          <dd>₹{priced?.subtotal ?? 0}</dd>
          {data.settings.taxEnabled && (priced?.tax ?? 0) > 0 && (
            <>
              <dt>Tax</dt>
              <dd>₹{priced?.tax}</dd>
            </>
          )}
        </dl>
        <div className="rv-pos__pair">
          <Field label="Discount ₹">
            {(control) => (
              <TextInput {...control} type="number" min={0} placeholder="0" value={discountText} onChange={(e) => setDiscountText(e.target.value)} />
            )}
          </Field>
          {paymentType === 'prepaid' && (
            <Field label="Payment Mode">
              {(control) => (
                <Select {...control} value={mode} onChange={(e) => setMode(e.target.value as PaymentMode)}>
                  {PAYMENT_MODES.map((m) => (
                    <option key={m}>{m}</option>
                  ))}
                </Select>
              )}
            </Field>
          )}
        </div>
        <dl className="rv-pos__totals rv-pos__totals--grand">
          <dt>Total</dt>
          <dd data-testid="pos-total">₹{priced?.total ?? 0}</dd>
        </dl>
        <Button variant="primary" disabled={!canEdit || cart.length === 0} busy={busy} busyLabel="Placing…" onClick={() => void place()}>
          {paymentType === 'prepaid' ? 'Place & Settle' : 'Open Tab'}
        </Button>
      </section>
    </div>
  );
}
