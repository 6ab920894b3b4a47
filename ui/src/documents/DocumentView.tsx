import type { CostLine, DocumentFinance, DocumentGuest, KitchenTicket, PreparedDocument } from './preparedDocument';
import './DocumentView.css';

/**
 * One printed page: an A4 portrait sheet or a half-A4 (A5 landscape) slip.
 * Every text comes worded from the core; this only lays it out and adds the
 * fixed captions.
 */
export function DocumentView({ document: doc }: { document: PreparedDocument }) {
  if (doc.ticket) return <KitchenTicketPage doc={doc} ticket={doc.ticket} />;
  return (
    <article
      className={`rv-doc rv-doc--${doc.layout === 'half_a4' ? 'half' : 'a4'}`}
      data-testid="document-page"
      data-layout={doc.layout}
      data-type={doc.type}
    >
      {doc.layout === 'half_a4' ? <HalfA4Page doc={doc} /> : <A4Page doc={doc} />}
    </article>
  );
}

/** The kitchen's ticket, on half A4 or the 80 mm roll: who and what to cook, no money. */
function KitchenTicketPage({ doc, ticket }: { doc: PreparedDocument; ticket: KitchenTicket }) {
  return (
    <article className={`rv-kot rv-kot--${doc.layout}`} data-testid="document-page" data-layout={doc.layout} data-type="kot">
      <header className="rv-kot__head">
        <p className="rv-kot__badge">{doc.badge}</p>
        {ticket.addOn && <p className="rv-kot__addon">ADD-ON</p>}
        <p className="rv-kot__ref">{doc.reference}</p>
        <p>{`${doc.date} · ${ticket.time}`}</p>
      </header>
      <dl className="rv-kot__facts">
        {ticket.table && (
          <div>
            <dt>Table</dt>
            <dd>{ticket.table}</dd>
          </div>
        )}
        <div>
          <dt>Waiter</dt>
          <dd>{ticket.waiter}</dd>
        </div>
        <div>
          <dt>Service</dt>
          <dd>{ticket.service}</dd>
        </div>
      </dl>
      <table className="rv-kot__items">
        <thead>
          <tr>
            <th scope="col">Qty</th>
            <th scope="col">Item</th>
          </tr>
        </thead>
        <tbody>
          {ticket.items.map((item, index) => (
            <tr key={index}>
              <td className="rv-kot__qty">{item.qty}</td>
              <td>
                <span className="rv-kot__name">{item.name}</span>
                <span className="rv-kot__note">Note: {item.note}</span>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </article>
  );
}

function HalfA4Page({ doc }: { doc: PreparedDocument }) {
  const { finance } = doc;
  return (
    <>
      <header className="rv-doc__top">
        <div className="rv-doc__identity">
          <Badge text={doc.badge} />
          <h1 className="rv-doc__heading">{doc.heading}</h1>
          <CompanyLines lines={doc.companyLines} />
        </div>
        <ReceiptBox doc={doc} />
      </header>

      <div className="rv-doc__band">
        {doc.arrival && <span>{doc.arrival}</span>}
        {doc.checkout && <span>{doc.checkout}</span>}
        <span className="rv-doc__nights">{doc.nights}</span>
      </div>

      <div className={finance ? 'rv-doc__columns' : 'rv-doc__columns rv-doc__columns--single'}>
        <div className="rv-doc__column">
          {doc.guest && (
            <section className="rv-doc__block">
              <h2 className="rv-doc__caption">Guest</h2>
              <GuestLines guest={doc.guest} />
            </section>
          )}
          {doc.rooms !== null && (
            <section className="rv-doc__block">
              <h2 className="rv-doc__caption">Room</h2>
              <p className="rv-doc__strong">{doc.rooms}</p>
            </section>
          )}
          <LabelledLine label="Purpose:" value={doc.purpose} />
          <LabelledLine label="Route:" value={doc.route} />
          <LabelledLine label="Members:" value={doc.members} />
        </div>
        {finance && (
          <div className="rv-doc__column">
            <CostTable itemCaption="Item" costs={finance.costs} />
            <TotalLine label={finance.totalLabel} amount={finance.total} />
            {finance.amountInWords && (
              <p className="rv-doc__words">
                <span className="rv-doc__label">In Words:</span> {finance.amountInWords}
              </p>
            )}
            <SettledBills finance={finance} />
            {doc.paymentMode && <p className="rv-doc__paid">{`Paid via ${doc.paymentMode}`}</p>}
            <LabelledLine label="Note:" value={doc.narration} />
          </div>
        )}
      </div>

      <DocumentFooter doc={doc} />
    </>
  );
}

function A4Page({ doc }: { doc: PreparedDocument }) {
  const { finance } = doc;
  const hasStayBlock = doc.rooms !== null || doc.nightsBooked !== null || doc.members !== null;
  const facts = [
    { label: 'Purpose of Visit', value: doc.purpose },
    { label: 'Route', value: doc.route },
    { label: 'Reference By', value: doc.referenceBy },
  ].filter((fact): fact is { label: string; value: string } => fact.value !== null);

  return (
    <>
      <header className="rv-doc__masthead">
        <Badge text={doc.badge} />
        <h1 className="rv-doc__heading">{doc.heading}</h1>
        {doc.subHeader && <p className="rv-doc__subheader">{doc.subHeader}</p>}
        <CompanyLines lines={doc.companyLines} />
      </header>

      <div className="rv-doc__meta">
        <div className="rv-doc__stay">
          {doc.arrival && <p>{doc.arrival}</p>}
          {doc.checkout && <p>{doc.checkout}</p>}
          <p className="rv-doc__nights">{doc.nights}</p>
        </div>
        <ReceiptBox doc={doc} withPaymentMode />
      </div>

      {(doc.guest || hasStayBlock) && (
        <div className="rv-doc__blocks">
          {doc.guest && (
            <section className="rv-doc__block rv-doc__block--boxed">
              <h2 className="rv-doc__caption">Guest Details</h2>
              <GuestLines guest={doc.guest} />
            </section>
          )}
          {hasStayBlock && (
            <section className="rv-doc__block rv-doc__block--boxed">
              <h2 className="rv-doc__caption">Room &amp; Stay</h2>
              {doc.rooms !== null && <p className="rv-doc__strong">{doc.rooms}</p>}
              {doc.nightsBooked && <p>{doc.nightsBooked}</p>}
              {doc.members && <p>{doc.members}</p>}
            </section>
          )}
        </div>
      )}

      {facts.length > 0 && (
        <dl className="rv-doc__facts">
          {facts.map((fact) => (
            <div key={fact.label} className="rv-doc__fact">
              <dt className="rv-doc__caption">{fact.label}</dt>
              <dd>{fact.value}</dd>
            </div>
          ))}
        </dl>
      )}

      {finance && (
        <>
          <CostTable itemCaption="Description" costs={finance.costs} />
          <div className="rv-doc__summary">
            <div className="rv-doc__note">
              {doc.narration && (
                <>
                  <h2 className="rv-doc__caption">Note</h2>
                  <p>{doc.narration}</p>
                </>
              )}
            </div>
            <div className="rv-doc__settlement">
              <TotalLine label={finance.totalLabel} amount={finance.total} />
              {finance.amountInWords && (
                <p className="rv-doc__words">
                  <span className="rv-doc__label">Amount in Words:</span> {finance.amountInWords}
                </p>
              )}
              <SettledBills finance={finance} />
            </div>
          </div>
        </>
      )}

      <DocumentFooter doc={doc} />
    </>
  );
}

/** "Prepared by", the footer text and the signature line: the same on both papers. */
function DocumentFooter({ doc }: { doc: PreparedDocument }) {
  return (
    <footer className="rv-doc__footer">
      <div className="rv-doc__footer-text">
        {doc.preparedBy && <p className="rv-doc__prepared">{doc.preparedBy}</p>}
        <p className="rv-doc__thanks">{doc.footerText}</p>
      </div>
      <Signature />
    </footer>
  );
}

function Badge({ text }: { text: string }) {
  return <p className="rv-doc__badge">{text}</p>;
}

function CompanyLines({ lines }: { lines: string[] }) {
  if (lines.length === 0) return null;
  return (
    <div className="rv-doc__company">
      {lines.map((line, index) => (
        <p key={index}>{line}</p>
      ))}
    </div>
  );
}

function ReceiptBox({ doc, withPaymentMode = false }: { doc: PreparedDocument; withPaymentMode?: boolean }) {
  return (
    <div className="rv-doc__receipt">
      <p className="rv-doc__caption">Receipt No</p>
      <p className="rv-doc__reference">{`#${doc.reference}`}</p>
      <p>{doc.date}</p>
      {doc.gstnLine && <p className="rv-doc__gstn">{doc.gstnLine}</p>}
      {withPaymentMode && doc.paymentMode && <p className="rv-doc__paid">{`Paid via ${doc.paymentMode}`}</p>}
    </div>
  );
}

function GuestLines({ guest }: { guest: DocumentGuest }) {
  return (
    <>
      <p className="rv-doc__strong">{guest.name}</p>
      {guest.address && <p className="rv-doc__multiline">{guest.address}</p>}
      <p>{guest.phone}</p>
      {guest.idProof && <p>{guest.idProof}</p>}
    </>
  );
}

function LabelledLine({ label, value }: { label: string; value: string | null }) {
  if (value === null) return null;
  return (
    <p className="rv-doc__line">
      <span className="rv-doc__label">{label}</span> {value}
    </p>
  );
}

function CostTable({ itemCaption, costs }: { itemCaption: string; costs: CostLine[] }) {
  return (
    <table className="rv-doc__costs">
      <thead>
        <tr>
          <th scope="col">{itemCaption}</th>
          <th scope="col" className="rv-doc__amount">
            Amount
          </th>
        </tr>
      </thead>
      <tbody>
        {costs.map((cost, index) => (
          <tr key={index}>
            <td>
              {cost.label}
              {cost.subLabel && <span className="rv-doc__sublabel">{cost.subLabel}</span>}
            </td>
            <td className="rv-doc__amount">{cost.amount}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Restaurant bills collected with the stay, and what the guest handed over in all. */
function SettledBills({ finance }: { finance: DocumentFinance }) {
  if (!finance.settledBills || !finance.totalReceived) return null;
  const bills = finance.settledBills.map((bill) => ({ label: bill.reference, subLabel: null, amount: bill.amount }));
  return (
    <div className="rv-doc__settled" data-testid="doc-settled-bills">
      <CostTable itemCaption="Restaurant bills settled" costs={bills} />
      <TotalLine label="Total received" amount={finance.totalReceived} />
    </div>
  );
}

function TotalLine({ label, amount }: { label: string; amount: string }) {
  return (
    <p className="rv-doc__total">
      <span className="rv-doc__total-label">{label}</span>
      <span className="rv-doc__total-amount">{amount}</span>
    </p>
  );
}

function Signature() {
  return (
    <div className="rv-doc__signature">
      <span className="rv-doc__signature-line" aria-hidden="true" />
      <p>Authorised Signature</p>
    </div>
  );
}
