import { Eye, Printer, Receipt, UserRound } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLocation } from 'react-router';
import type { PreparedDocument } from '../../documents/preparedDocument';
import { PrintArea } from '../../documents/print/PrintArea';
import { usePrintDocument } from '../../documents/print/usePrintDocument';
import { isInvalidInput } from '../../lib/bridge';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { PageHeader } from '../../lib/ui/PageHeader';
import { PaperDialog, type Paper } from '../registration/PaperDialog';
import {
  checkoutFinalize,
  checkoutFolio,
  checkoutInvoice,
  checkoutList,
  checkoutStart,
  type CheckedInStay,
  type CheckoutSession,
  type Folio,
} from './checkoutCommands';
import {
  folioAmount,
  initialOf,
  METHODS,
  NARRATION_LIMIT,
  PAY_LATER_WARNING,
  REASON_LIMIT,
  refusalDuration,
  settlementOf,
  startWorking,
  tabLabel,
  tabsNote,
  toggled,
  type Working,
} from './checkoutView';
import './checkout.css';

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

interface Selection {
  stay: CheckedInStay;
  session: CheckoutSession;
}

/** "/billing": settles a checked-in stay, posts it, frees its rooms and prints the tax invoice. */
export default function CheckoutTerminal() {
  const notify = useNotices();
  const confirm = useConfirm();
  const { print } = usePrintDocument();
  const location = useLocation();
  const [stays, setStays] = useState<CheckedInStay[] | null>(null);
  const [selection, setSelection] = useState<Selection | null>(null);
  const [working, setWorking] = useState<Working | null>(null);
  const [folio, setFolio] = useState<Folio | null>(null);
  const [running, setRunning] = useState(false);
  const runningRef = useRef(false);
  const [preview, setPreview] = useState<Paper | null>(null);
  const [ready, setReady] = useState<PreparedDocument | null>(null);
  const routeSelected = useRef(false);
  const folioRequest = useRef(0);
  // The folio's refusal on show: one at a time (a date typed digit by digit passes through
  // refused days), gone once the folio reads again.
  const folioRefusal = useRef<number | null>(null);
  // Bumped to read the folio again with the same choices (after the preview closes).
  const [folioReads, setFolioReads] = useState(0);

  const loadStays = useCallback(
    () =>
      checkoutList().then(setStays, (err: unknown) => {
        setStays([]);
        notify.error('Could not load guests: ', err);
      }),
    [notify],
  );

  const select = useCallback(
    (stay: CheckedInStay) =>
      checkoutStart(stay.bookingId).then(
        (session) => {
          setSelection({ stay, session });
          setWorking(startWorking(session));
          setFolio(null);
        },
        (err: unknown) => {
          notify.error(errorMessage(err));
        },
      ),
    [notify],
  );

  useEffect(() => {
    void loadStays();
  }, [loadStays]);

  // "bookingId" in the route selects that stay once, when it is checked in.
  useEffect(() => {
    if (!stays || routeSelected.current) return;
    routeSelected.current = true;
    const wanted = new URLSearchParams(location.search).get('bookingId');
    const stay = wanted ? stays.find((each) => each.bookingId === wanted) : undefined;
    if (stay) void select(stay);
  }, [stays, location.search, select]);

  const bookingId = selection?.stay.bookingId ?? null;
  useEffect(() => {
    if (!bookingId || !working) return;
    const request = ++folioRequest.current;
    const showRefusal = (message: string | null) => {
      if (folioRefusal.current !== null) notify.dismiss(folioRefusal.current);
      folioRefusal.current = message === null ? null : notify.error(message);
    };
    checkoutFolio(settlementOf(bookingId, working)).then(
      (answer) => {
        if (request !== folioRequest.current) return;
        showRefusal(null);
        setFolio(answer);
      },
      (err: unknown) => request === folioRequest.current && showRefusal(errorMessage(err)),
    );
  }, [bookingId, working, folioReads, notify]);

  const change = (patch: Partial<Working>) => setWorking((current) => (current ? { ...current, ...patch } : current));

  async function invoiceNow(): Promise<PreparedDocument | null> {
    if (!bookingId || !working) return null;
    try {
      return await checkoutInvoice(settlementOf(bookingId, working));
    } catch (err) {
      notify.error(errorMessage(err));
      return null;
    }
  }

  async function openPreview() {
    const document = await invoiceNow();
    if (!document || !selection || !folio || !working) return;
    setPreview({
      document,
      kind: 'invoice',
      // The paper lists the settled tabs: the message names what was received.
      total: folio.totalReceived,
      guestName: selection.session.guestName || selection.stay.guestName,
      email: selection.session.guestEmail,
      phone: selection.session.guestPhone,
    });
  }

  /** Reads the guests and the folio again; the chosen stay, tabs, dates and typed values stay as they are. */
  function closePreview() {
    setPreview(null);
    void loadStays();
    setFolioReads((n) => n + 1);
  }

  async function printInvoice() {
    const document = await invoiceNow();
    if (!document) return;
    await wait(100);
    await printSafely(document);
  }

  async function printSafely(document: PreparedDocument) {
    try {
      await print(document);
    } catch (err) {
      notify.error('Printing failed: ', err);
    }
  }

  async function finalize() {
    if (runningRef.current || !bookingId || !working) return;
    runningRef.current = true;
    setRunning(true);
    try {
      const done = await checkoutFinalize(settlementOf(bookingId, working));
      notify.success(done.notice);
      void loadStays();
      const wantsPrint = await confirm({
        title: 'Print invoice?',
        message: `Booking ${bookingId} is finalised. Would you like to print the invoice now?`,
        confirmLabel: 'Print',
        cancelLabel: 'Skip',
      });
      if (wantsPrint) {
        setReady(done.invoice);
        await nextFrame();
        await wait(50);
        await printSafely(done.invoice);
        setReady(null);
      }
      setSelection(null);
      setWorking(null);
      setFolio(null);
    } catch (err) {
      const message = errorMessage(err);
      if (isInvalidInput(err)) notify.warn(message, refusalDuration(message));
      else notify.error(message.startsWith('Checkout failed: ') ? message : `Checkout failed: ${message}`, 8000);
    } finally {
      runningRef.current = false;
      setRunning(false);
    }
  }

  const note = folio && working ? tabsNote(folio.openTabs, working.tabIds) : null;
  const discount = working ? Number(working.discountText) || 0 : 0;

  return (
    <div className="rv-checkout">
      <PageHeader title="Checkout Terminal" purpose="Settle a checked-in stay, post it to the books and print the tax invoice." />
      <div className="rv-checkout__body">
        <aside className="rv-checkout__guests" aria-label="Checked-in guests">
          {stays === null ? (
            <p className="rv-checkout__muted">Loading…</p>
          ) : stays.length === 0 ? (
            <EmptyState icon={<UserRound />} title="No checked-in guests">
              Guests will appear here once they have been checked in from Reception.
            </EmptyState>
          ) : (
            <ul className="rv-checkout__guest-list">
              {stays.map((stay) => (
                <li key={stay.bookingId}>
                  <button type="button" className="rv-checkout__guest" aria-pressed={stay.bookingId === bookingId} onClick={() => void select(stay)}>
                    <span className="rv-checkout__initial" aria-hidden="true">
                      {initialOf(stay.guestName)}
                    </span>
                    <span className="rv-checkout__guest-text">
                      <span className="rv-checkout__guest-name">{stay.guestName}</span>
                      <span className="rv-checkout__muted">{stay.rooms}</span>
                    </span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </aside>

        <section className="rv-checkout__folio" aria-label="Folio">
          {!selection || !working ? (
            <EmptyState icon={<Receipt />} title="Terminal Standby" titleAs="h2">
              Please select an active guest folio from the registry below to begin the final settlement sequence.
            </EmptyState>
          ) : (
            <>
              <header className="rv-checkout__head">
                <div>
                  <p className="rv-checkout__ref">Folio Reference: {folio?.reference ?? '…'}</p>
                  <span className="rv-checkout__session">ACTIVE SESSION</span>
                </div>
                <label className="rv-checkout__field">
                  <span>Check-out Date</span>
                  <input type="date" value={working.checkOutDate} onChange={(e) => change({ checkOutDate: e.target.value })} />
                </label>
                <label className="rv-checkout__field">
                  <span>Check-out Time</span>
                  <input type="time" value={working.checkOutTime} onChange={(e) => change({ checkOutTime: e.target.value })} />
                </label>
              </header>

              <div className="rv-checkout__guest-card">
                <span className="rv-checkout__caption">Guest Profile</span>
                <strong>{selection.stay.guestName}</strong>
                <span className="rv-checkout__muted">{selection.stay.rooms}</span>
              </div>

              <dl className="rv-checkout__lines" data-testid="folio-lines">
                <div>
                  <dt>Room Rent ({folio?.nights ?? '…'} Nights)</dt>
                  <dd>₹ {folio ? folioAmount(folio.roomTotal) : '…'}</dd>
                </div>
                <div>
                  <dt>Premium Add-ons</dt>
                  <dd>₹ {folio ? folioAmount(folio.addonsTotal) : '…'}</dd>
                </div>
                <div>
                  <dt>Advance Adjustment</dt>
                  <dd>(-) ₹ {folio ? folioAmount(folio.advance) : '…'}</dd>
                </div>
                <div>
                  <dt>
                    <label htmlFor="rv-checkout-discount">Discount</label>
                  </dt>
                  <dd>
                    (-) ₹{' '}
                    <input
                      id="rv-checkout-discount"
                      className="rv-checkout__discount"
                      type="number"
                      min={0}
                      placeholder="0"
                      value={working.discountText}
                      onChange={(e) => change({ discountText: e.target.value })}
                    />
                  </dd>
                </div>
                {discount > 0 && (
                  <div className="rv-checkout__reason">
                    <dt>
                      <label htmlFor="rv-checkout-reason">Reason *</label>
                    </dt>
                    <dd>
                      <input
                        id="rv-checkout-reason"
                        maxLength={REASON_LIMIT}
                        placeholder="e.g. Repeat guest — manager approved"
                        value={working.discountReason}
                        onChange={(e) => change({ discountReason: e.target.value })}
                      />
                    </dd>
                  </div>
                )}
              </dl>

              {folio && folio.openTabs.length > 0 && (
                <fieldset className="rv-checkout__tabs">
                  <legend>Open Restaurant Tabs ({folio.openTabs.length})</legend>
                  {folio.openTabs.map((tab) => (
                    <label key={tab.id} className="rv-checkout__tab">
                      <input
                        type="checkbox"
                        checked={working.tabIds.includes(tab.id)}
                        onChange={() => change({ tabIds: toggled(working.tabIds, tab.id) })}
                      />
                      <span>{tabLabel(tab)}</span>
                      <span className="rv-checkout__amount">₹ {folioAmount(tab.balance)}</span>
                    </label>
                  ))}
                  {note && <p className="rv-checkout__note">{note}</p>}
                </fieldset>
              )}

              <div className="rv-checkout__net" data-refund={folio?.netLabel === 'Refund Due' || undefined} data-testid="net-payable">
                <span>{folio?.netLabel ?? 'Net Payable'}</span>
                <strong>₹ {folio ? folioAmount(folio.netPayable) : '…'}</strong>
              </div>

              <div className="rv-checkout__methods" role="group" aria-label="Settlement Method">
                <span className="rv-checkout__caption">Settlement Method</span>
                {METHODS.map((method) => (
                  <button
                    key={method.value}
                    type="button"
                    className="rv-checkout__method"
                    aria-pressed={working.paymentMode === method.value}
                    title={method.title}
                    onClick={() => change({ paymentMode: method.value })}
                  >
                    {method.label}
                  </button>
                ))}
              </div>
              {working.paymentMode === 'Credit' && (
                <p className="rv-checkout__warning" role="note">
                  {PAY_LATER_WARNING}
                </p>
              )}

              <div className="rv-checkout__meta">
                <div>
                  <span className="rv-checkout__caption">Booking / Invoice #</span>
                  <code>{selection.stay.bookingId}</code>
                </div>
                <label className="rv-checkout__field rv-checkout__narration">
                  <span>Narration</span>
                  <input
                    maxLength={NARRATION_LIMIT}
                    placeholder="optional note for the ledger"
                    value={working.narration}
                    onChange={(e) => change({ narration: e.target.value })}
                  />
                </label>
              </div>

              <div className="rv-checkout__actions">
                <Button icon={<Eye />} onClick={() => void openPreview()}>
                  Preview
                </Button>
                <Button icon={<Printer />} onClick={() => void printInvoice()}>
                  Print Invoice
                </Button>
                <Button variant="primary" busy={running} busyLabel="Processing…" onClick={() => void finalize()}>
                  Finalize Checkout
                </Button>
              </div>
            </>
          )}
        </section>
      </div>
      <PrintArea document={ready} />
      {preview && (
        <PaperDialog
          paper={preview}
          title="Live Document Preview"
          printLabel="Execute Print"
          onClose={closePreview}
          testId="checkout-preview"
          scale={0.9}
        />
      )}
    </div>
  );
}
