import { BedDouble, CalendarClock, Eye, Minus, Plus, Printer, Upload, X } from 'lucide-react';
import { useEffect, useEffectEvent, useRef, useState, type ChangeEvent, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { useSession } from '../../access/useSession';
import { isInvalidInput } from '../../lib/bridge';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { dayMonthYear } from '../../lib/format/dateTime';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Field } from '../../lib/ui/Field';
import { Select, TextArea, TextInput } from '../../lib/ui/Input';
import { Modal } from '../../lib/ui/Modal';
import {
  guestSuggestions,
  registrationDocument,
  registrationQuote,
  registrationSave,
  type AdvanceMode,
  type FormAnswer,
  type GuestEntry,
  type PastGuest,
  type Quote,
  type RegistrationForm,
  type SavedRegistration,
} from './registrationCommands';
import { checkOutAfter, cleanIdNumber, cleanPhone, cleanPincode, cleanVehicleNo, ID_TYPES, scanRefusal } from './registrationInput';
import { PaperDialog, type Paper } from './PaperDialog';
import { amountOrNull, guestFromRecord, nightsText } from './registrationView';
import './registration.css';

interface Props {
  answer: FormAnswer;
  /** Opened read-only ("View"): no mode change, no submit. */
  readOnly: boolean;
  /** The passkey typed when the booking was opened, for the core to check again. */
  passkey: string | null;
  /** "Print Preview" from the History: the preview opens over the form a moment after it shows. */
  previewOnOpen?: boolean;
  onClose(): void;
  onSaved(saved: SavedRegistration): void;
  onAdvanceReceipt(bookingId: string, advance: number): void;
}

const SUGGEST_DELAY_MS = 120;
const HIDE_DELAY_MS = 200;
const PREVIEW_DELAY_MS = 100;
const MODES: { value: AdvanceMode; label: string }[] = [
  { value: 'Cash', label: 'CASH' },
  { value: 'Online', label: 'ONLINE' },
  { value: 'Bank', label: 'BANK' },
];

/** The registration form: a new check-in or reservation, or an update of a stored booking. */
/** The core's question before a reservation overbooks a room type. */
const OVERBOOK_QUESTION = /^Room type .* is overbooked on .*\. Save anyway\?$/;

export function RegistrationDialog({ answer, readOnly, passkey, previewOnOpen = false, onClose, onSaved, onAdvanceReceipt }: Props) {
  const notify = useNotices();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const { user } = useSession();
  const [form, setForm] = useState<RegistrationForm>(answer.form);
  const [quote, setQuote] = useState<Quote | null>(null);
  const [suggestions, setSuggestions] = useState<PastGuest[]>([]);
  const [saving, setSaving] = useState(false);
  const [preview, setPreview] = useState<Paper | null>(null);
  const suggestTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const hideTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const updating = form.bookingId !== null;
  const checkedOut = answer.status === 'checked-out';
  const advance = form.mode === 'Advance';

  useEffect(() => {
    let live = true;
    registrationQuote(form)
      .then((q) => live && setQuote(q))
      .catch(() => live && setQuote(null));
    return () => {
      live = false;
    };
  }, [form]);

  useEffect(
    () => () => {
      if (suggestTimer.current) clearTimeout(suggestTimer.current);
      if (hideTimer.current) clearTimeout(hideTimer.current);
    },
    [],
  );

  const set = (patch: Partial<RegistrationForm>) => setForm((f) => ({ ...f, ...patch }));
  // "Stay Days" keeps what was typed and moves the check-out; the nights shown beside it are the core's.
  const [stayDays, setStayDays] = useState('');
  const checkOutPatch = (arrivalDate: string, days: string) => {
    const checkOutDate = checkOutAfter(arrivalDate, days);
    return checkOutDate ? { checkOutDate } : {};
  };
  const typeStayDays = (typed: string) => {
    setStayDays(typed);
    set(checkOutPatch(form.arrivalDate, typed));
  };
  const setArrival = (arrivalDate: string) => set({ arrivalDate, ...(stayDays ? checkOutPatch(arrivalDate, stayDays) : {}) });
  const setGuest = (patch: Partial<GuestEntry>) => setForm((f) => ({ ...f, guest: { ...f.guest, ...patch } }));

  function suggestFrom(text: string) {
    if (suggestTimer.current) clearTimeout(suggestTimer.current);
    if (!text.trim()) {
      setSuggestions([]);
      return;
    }
    suggestTimer.current = setTimeout(() => {
      guestSuggestions(text)
        .then(setSuggestions)
        .catch(() => setSuggestions([]));
    }, SUGGEST_DELAY_MS);
  }
  function hideSuggestionsSoon() {
    if (hideTimer.current) clearTimeout(hideTimer.current);
    hideTimer.current = setTimeout(() => setSuggestions([]), HIDE_DELAY_MS);
  }

  function pickScan(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (!file) return;
    const refusal = scanRefusal(file);
    if (refusal) {
      notify.error(refusal);
      return;
    }
    const reader = new FileReader();
    reader.onload = () => setGuest({ idProofImage: String(reader.result) });
    reader.onerror = () => notify.error('Failed to read the image file');
    reader.readAsDataURL(file);
  }

  function toggleRoom(id: string) {
    if (readOnly) return;
    set({ roomIds: form.roomIds.includes(id) ? form.roomIds.filter((r) => r !== id) : [...form.roomIds, id] });
  }

  function stepAddon(id: string, by: number) {
    const next = { ...form.addons };
    const quantity = (next[id] ?? 0) + by;
    if (quantity <= 0) delete next[id];
    else next[id] = quantity;
    set({ addons: next });
  }

  function stepMember(key: keyof RegistrationForm['members'], by: number) {
    set({ members: { ...form.members, [key]: Math.max(0, (form.members[key] ?? 0) + by) } });
  }

  async function openPreview() {
    try {
      const document = await registrationDocument(form);
      setPreview({
        document,
        kind: document.type === 'invoice' ? 'invoice' : document.type === 'advance' ? 'advance' : 'registration',
        total: quote?.balance ?? 0,
        guestName: form.guest.name,
        email: form.guest.email,
        phone: form.guest.phone,
      });
    } catch (err) {
      notify.error(errorMessage(err));
    }
  }

  const openPreviewSoon = useEffectEvent(openPreview);
  useEffect(() => {
    if (!previewOnOpen) return undefined;
    const timer = setTimeout(() => void openPreviewSoon(), PREVIEW_DELAY_MS);
    return () => clearTimeout(timer);
  }, [previewOnOpen]);

  /** The core asks before a reservation overbooks a night; null when the user says no. */
  async function saveAskingBeforeOverbooking() {
    try {
      return await registrationSave(form, passkey);
    } catch (err) {
      const question = errorMessage(err);
      if (!isInvalidInput(err) || !OVERBOOK_QUESTION.test(question)) throw err;
      if (!(await confirm({ title: 'Overbooked', message: question, confirmLabel: 'Save anyway' }))) return null;
      return registrationSave(form, passkey, true);
    }
  }

  async function submit() {
    if (saving || readOnly) return;
    setSaving(true);
    try {
      const saved = await saveAskingBeforeOverbooking();
      if (!saved) {
        setSaving(false);
        return;
      }
      for (const notice of saved.notices) notify.success(notice);
      onSaved(saved);
    } catch (err) {
      if (isInvalidInput(err)) notify.warn(errorMessage(err));
      else notify.error(errorMessage(err).startsWith('Save failed') ? errorMessage(err) : `Save failed: ${errorMessage(err)}`, 8000);
      setSaving(false);
    }
  }

  const roomsChosen = answer.rooms.filter((r) => form.roomIds.includes(r.id));
  const shownRooms = readOnly ? roomsChosen : answer.rooms;
  const idType = ID_TYPES.find((t) => t.value === form.guest.idProofType) ?? ID_TYPES[0]!;
  const advanceAmount = form.advancePayment ?? 0;

  const aside = (
    <div className="rv-reg__side">
      <h2 className="rv-reg__title">{answer.title}</h2>
      <p className="rv-reg__by">By: {user?.displayName || user?.username || '—'}</p>
      <p className="rv-reg__receipt">
        <span>{answer.receiptLabel}</span>
        <strong data-testid="receipt-no">{answer.receiptNo}</strong>
      </p>
      <div className="rv-reg__modes" role="group" aria-label="Mode">
        {(['Direct', 'Advance'] as const).map((mode) => (
          <button
            key={mode}
            type="button"
            className="rv-chip"
            aria-pressed={form.mode === mode}
            disabled={readOnly}
            onClick={() => set(mode === 'Advance' ? { mode, roomIds: [] } : { mode })}
          >
            {mode}
          </button>
        ))}
      </div>
      {advance ? (
        <div className="rv-reg__deferred">
          <strong>Room Allocation Deferred</strong>
          <span>Allocate room during guest arrival.</span>
          <Field label="Room type">
            {(control) => (
              <Select
                {...control}
                value={form.roomTypeId ?? ''}
                disabled={readOnly}
                onChange={(e) => set({ roomTypeId: e.target.value || null, roomCount: form.roomCount ?? 1 })}
              >
                <option value="">Not chosen</option>
                {answer.roomTypes.map((type) => (
                  <option key={type.id} value={type.id}>{`${type.name} — ₹${type.price} / night`}</option>
                ))}
              </Select>
            )}
          </Field>
          {form.roomTypeId && (
            <Field label="Rooms">
              {(control) => (
                <TextInput
                  {...control}
                  type="number"
                  min={1}
                  value={form.roomCount ?? 1}
                  disabled={readOnly}
                  onChange={(e) => set({ roomCount: Number(e.target.value) })}
                />
              )}
            </Field>
          )}
        </div>
      ) : (
        <div className="rv-reg__rooms">
          <h3>{readOnly ? 'Allocated Rooms' : 'Select Rooms'}</h3>
          {shownRooms.length === 0 && <p className="rv-reg__muted">{readOnly ? 'No rooms allocated' : 'No rooms available'}</p>}
          <div className="rv-reg__room-list">
            {shownRooms.map((room) => (
              <button
                key={room.id}
                type="button"
                className="rv-reg__room"
                aria-pressed={form.roomIds.includes(room.id)}
                data-testid={`pick-room-${room.number}`}
                onClick={() => toggleRoom(room.id)}
              >
                <BedDouble aria-hidden="true" />
                <span>{room.number}</span>
                <small>{room.typeName}</small>
              </button>
            ))}
          </div>
        </div>
      )}
      <div className="rv-reg__duration">
        <CalendarClock aria-hidden="true" />
        <span>Duration</span>
        <strong>{quote ? nightsText(quote.nights) : '—'}</strong>
        <small>Ends: {dayMonthYear(form.checkOutDate)}</small>
      </div>
    </div>
  );

  const footer = (
    <>
      <Button icon={<X />} onClick={onClose}>
        {readOnly ? 'Close' : 'Cancel'}
      </Button>
      <Button icon={<Eye />} onClick={() => void openPreview()}>
        Print Preview
      </Button>
      {updating && answer.status === 'checked-in' && !readOnly && (
        <Button
          title="Opens the Billing page with this booking selected. All checkouts are finalised there."
          onClick={() => {
            onClose();
            void navigate(`/billing?bookingId=${encodeURIComponent(form.bookingId ?? '')}`);
          }}
        >
          Go to Checkout
        </Button>
      )}
      {updating && advanceAmount > 0 && (
        <Button
          icon={<Printer />}
          title={`Print the advance receipt (₹${advanceAmount})`}
          onClick={() => onAdvanceReceipt(form.bookingId ?? '', advanceAmount)}
        >
          Advance Receipt
        </Button>
      )}
      {!readOnly && (
        <Button type="submit" variant="primary" busy={saving} busyLabel="Saving…">
          {updating ? 'Update' : 'Complete Registration'}
        </Button>
      )}
    </>
  );

  return (
    <Modal
      open
      title="Property Secure Registration"
      description="Registration Protocol"
      onCancel={onClose}
      width={1100}
      aside={aside}
      testId="registration-form"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
      footer={footer}
    >
      {answer.warning && (
        <p className="rv-reg__warning" role="alert">
          {answer.warning}
        </p>
      )}
      <fieldset className="rv-reg__section" disabled={readOnly}>
        <legend>Guest</legend>
        <div className="rv-reg__grid">
          <div className="rv-reg__suggest-host">
            <Field label="Full Guest Name" required>
              {(c) => (
                <TextInput
                  {...c}
                  required
                  value={form.guest.name}
                  onChange={(e) => {
                    setGuest({ name: e.target.value });
                    suggestFrom(e.target.value);
                  }}
                  onBlur={hideSuggestionsSoon}
                />
              )}
            </Field>
            {suggestions.length > 0 && (
              <ul className="rv-reg__suggestions" aria-label="Past guests">
                {suggestions.map((guest) => (
                  <li key={guest.id}>
                    <button
                      type="button"
                      onMouseDown={(e) => e.preventDefault()}
                      onClick={() => {
                        setGuest(guestFromRecord(guest));
                        setSuggestions([]);
                      }}
                    >
                      <strong>{String(guest.name ?? '')}</strong> <span>{String(guest.phone ?? '')}</span>
                      <small>Select Past Guest</small>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
          <Field label="Primary Phone" required>
            {(c) => (
              <TextInput
                {...c}
                required
                inputMode="numeric"
                placeholder="10-digit phone"
                value={form.guest.phone}
                onChange={(e) => {
                  const phone = cleanPhone(e.target.value);
                  setGuest({ phone });
                  suggestFrom(phone);
                }}
                onBlur={hideSuggestionsSoon}
              />
            )}
          </Field>
          <Field label="Full Address" className="rv-reg__wide">
            {(c) => (
              <TextInput
                {...c}
                placeholder="Street, City, State"
                value={form.guest.address}
                onChange={(e) => setGuest({ address: e.target.value })}
              />
            )}
          </Field>
          <Field label="Pincode">
            {(c) => (
              <TextInput
                {...c}
                inputMode="numeric"
                placeholder="6-digit pincode"
                value={form.guest.pincode}
                onChange={(e) => setGuest({ pincode: cleanPincode(e.target.value) })}
              />
            )}
          </Field>
          <Field label="Email Identity">
            {(c) => <TextInput {...c} type="email" value={form.guest.email} onChange={(e) => setGuest({ email: e.target.value })} />}
          </Field>
          <Field label="Vehicle Number">
            {(c) => (
              <TextInput
                {...c}
                placeholder="WB 00 XX 0000"
                value={form.guest.vehicleNo}
                onChange={(e) => setGuest({ vehicleNo: cleanVehicleNo(e.target.value) })}
              />
            )}
          </Field>
          <Field label="ID Proof Type">
            {(c) => (
              <Select
                {...c}
                value={form.guest.idProofType}
                onChange={(e) => setGuest({ idProofType: e.target.value, idProofNo: cleanIdNumber(e.target.value, form.guest.idProofNo) })}
              >
                {ID_TYPES.map((t) => (
                  <option key={t.value}>{t.value}</option>
                ))}
              </Select>
            )}
          </Field>
          <Field label="ID Document Number">
            {(c) => (
              <TextInput
                {...c}
                placeholder={idType.placeholder}
                value={form.guest.idProofNo}
                onChange={(e) => setGuest({ idProofNo: cleanIdNumber(form.guest.idProofType, e.target.value) })}
              />
            )}
          </Field>
          <div className="rv-reg__scan">
            <input
              ref={fileInput}
              type="file"
              accept="image/jpeg,image/png,image/webp,image/gif"
              hidden
              onChange={pickScan}
              data-testid="scan-input"
            />
            <Button icon={<Upload />} onClick={() => fileInput.current?.click()}>
              Upload ID Scan
            </Button>
            {form.guest.idProofImage && (
              <>
                <img src={form.guest.idProofImage} alt="ID scan" className="rv-reg__scan-image" />
                <Button onClick={() => setGuest({ idProofImage: '' })}>Remove Scan</Button>
              </>
            )}
          </div>
        </div>
      </fieldset>

      <fieldset className="rv-reg__section" disabled={readOnly}>
        <legend>Stay</legend>
        <div className="rv-reg__grid">
          <Field label="Arrival Date" required>
            {(c) => <TextInput {...c} type="date" required value={form.arrivalDate} onChange={(e) => setArrival(e.target.value)} />}
          </Field>
          <Field label="Arrival Time" required>
            {(c) => <TextInput {...c} type="time" value={form.arrivalTime} onChange={(e) => set({ arrivalTime: e.target.value })} />}
          </Field>
          <Field label="Stay Days">
            {(c) => (
              <div className="rv-reg__days">
                <TextInput {...c} type="number" min={0} placeholder="Days" value={stayDays} onChange={(e) => typeStayDays(e.target.value)} />
                <output aria-label="Nights" data-testid="stay-nights">
                  {quote ? nightsText(quote.nights) : '—'}
                </output>
              </div>
            )}
          </Field>
          <Field label="Expected Checkout Date" required>
            {(c) => (
              <TextInput
                {...c}
                type="date"
                required
                value={form.checkOutDate}
                onChange={(e) => {
                  setStayDays('');
                  set({ checkOutDate: e.target.value });
                }}
              />
            )}
          </Field>
          <Field label="Expected Checkout Time" required>
            {(c) => <TextInput {...c} type="time" value={form.checkOutTime} onChange={(e) => set({ checkOutTime: e.target.value })} />}
          </Field>
        </div>
      </fieldset>

      <fieldset className="rv-reg__section" disabled={readOnly}>
        <legend>Stay &amp; Journey Matrix</legend>
        <div className="rv-reg__grid">
          {(['males', 'females', 'children'] as const).map((key) => (
            <Field key={key} label={key === 'males' ? 'Males' : key === 'females' ? 'Females' : 'Children'}>
              {(c) => (
                <div className="rv-reg__stepper">
                  <Button aria-label={`Fewer ${key}`} onClick={() => stepMember(key, -1)}>
                    -
                  </Button>
                  <TextInput
                    {...c}
                    type="number"
                    min={0}
                    value={form.members[key] ?? ''}
                    onChange={(e) => set({ members: { ...form.members, [key]: amountOrNull(e.target.value) } })}
                  />
                  <Button aria-label={`More ${key}`} onClick={() => stepMember(key, 1)}>
                    +
                  </Button>
                </div>
              )}
            </Field>
          ))}
          <Field label="Coming From">
            {(c) => <TextInput {...c} value={form.comingFrom} onChange={(e) => set({ comingFrom: e.target.value })} />}
          </Field>
          <Field label="Going To">{(c) => <TextInput {...c} value={form.goingTo} onChange={(e) => set({ goingTo: e.target.value })} />}</Field>
          <Field label="Purpose of Visit">
            {(c) => (
              <TextInput
                {...c}
                placeholder="Business, Personal, etc."
                value={form.purposeOfVisit}
                onChange={(e) => set({ purposeOfVisit: e.target.value })}
              />
            )}
          </Field>
          <Field label="Reference By (Optional)">
            {(c) => (
              <TextInput
                {...c}
                placeholder="E.g. Online Agent, Friend, etc."
                value={form.referenceBy}
                onChange={(e) => set({ referenceBy: e.target.value })}
              />
            )}
          </Field>
        </div>
      </fieldset>

      <fieldset className="rv-reg__section" disabled={readOnly}>
        <legend>Premium Addons Select</legend>
        <div className="rv-reg__addons">
          {answer.addons.length === 0 && <p className="rv-reg__muted">No add-ons configured</p>}
          {answer.addons.map((addon) => {
            const quantity = form.addons[addon.id] ?? 0;
            return (
              <div key={addon.id} className="rv-reg__addon" data-selected={quantity > 0} data-testid={`addon-${String(addon.name ?? addon.id)}`}>
                <small>{String(addon.category ?? '')}</small>
                <strong>{String(addon.name ?? '')}</strong>
                <span>₹ {String(addon.price ?? 0)}</span>
                <div className="rv-reg__stepper">
                  <Button aria-label={`Less ${String(addon.name ?? '')}`} onClick={() => stepAddon(addon.id, -1)}>
                    <Minus />
                  </Button>
                  <output>{quantity}</output>
                  <Button aria-label={`More ${String(addon.name ?? '')}`} onClick={() => stepAddon(addon.id, 1)}>
                    <Plus />
                  </Button>
                </div>
              </div>
            );
          })}
        </div>
      </fieldset>

      <fieldset className="rv-reg__section rv-reg__money" disabled={readOnly}>
        <legend>Money</legend>
        <div className="rv-reg__grid">
          <Money caption="Revenue Stream" label="Total Amount" value={quote ? `₹${quote.total}` : '—'} testId="total-amount" />
          <Field label="Advance Payment" note="Credit / Deposit">
            {(c) => (
              <TextInput
                {...c}
                type="number"
                min={0}
                step="any"
                placeholder="0.00"
                value={form.advancePayment ?? ''}
                onChange={(e) => set({ advancePayment: amountOrNull(e.target.value) })}
              />
            )}
          </Field>
          {advanceAmount > 0 && (
            <div className="rv-reg__settle" role="group" aria-label="Settlement Method">
              <span className="rv-reg__caption">Settlement Method</span>
              {MODES.map((m) => (
                <button
                  key={m.value}
                  type="button"
                  className="rv-chip"
                  aria-pressed={form.paymentMode === m.value}
                  onClick={() => set({ paymentMode: m.value })}
                >
                  {m.label}
                </button>
              ))}
            </div>
          )}
          {checkedOut && (
            <>
              <Field label="Discount" note="Reduction (-) ₹">
                {(c) => (
                  <TextInput
                    {...c}
                    inputMode="decimal"
                    placeholder="0.00"
                    value={form.discount ?? ''}
                    onChange={(e) => set({ discount: amountOrNull(e.target.value.replace(/[^\d.]/g, '')) })}
                  />
                )}
              </Field>
              {(form.discount ?? 0) > 0 && (
                <Field label="Reason for discount *">
                  {(c) => (
                    <TextInput
                      {...c}
                      maxLength={120}
                      placeholder="e.g. Repeat guest — manager approved"
                      value={form.discountReason}
                      onChange={(e) => set({ discountReason: e.target.value })}
                    />
                  )}
                </Field>
              )}
            </>
          )}
          <Field label="Narration" note={advance ? '— shown on advance receipt' : undefined} className="rv-reg__wide">
            {(c) => (
              <TextArea
                {...c}
                rows={2}
                maxLength={300}
                placeholder={advance ? 'e.g. Deposit for upcoming wedding party — 3 rooms blocked' : 'Optional note for this booking'}
                value={form.narration}
                onChange={(e) => set({ narration: e.target.value })}
              />
            )}
          </Field>
          {updating && <Money caption="Booking / Receipt ID" label="" value={form.bookingId ?? ''} />}
          {advance ? (
            <Money caption="Pre-Booking Deposit" label="Advance Held" value={`₹${advanceAmount}`} note="Final balance computed at checkout" />
          ) : (
            <Money caption="Audit Balance" label="Balance Amount" value={quote ? `₹${quote.balance}` : '—'} testId="balance-amount" />
          )}
        </div>
      </fieldset>
      {preview && (
        <PaperDialog
          paper={preview}
          title="Live Registration Preview"
          printLabel="Execute Print"
          testId="registration-preview"
          closeAfterPrint
          onClose={() => setPreview(null)}
        />
      )}
    </Modal>
  );
}

function Money({ caption, label, value, note, testId }: { caption: string; label: string; value: string; note?: ReactNode; testId?: string }) {
  return (
    <div className="rv-reg__figure">
      <span className="rv-reg__caption">{caption}</span>
      {label && <span className="rv-reg__figure-label">{label}</span>}
      <strong data-testid={testId}>{value}</strong>
      {note && <small>{note}</small>}
    </div>
  );
}
