import { useEffect, useLayoutEffect } from 'react';
import { createPortal } from 'react-dom';
import type { CompanyDetails } from '../../lib/storeCommands';
import { formatRupees } from '../../documents/amount';
import type { PrintedVoucher } from './voucherPrint';
import '../../documents/print/PrintArea.css';

const HAS_DOCUMENT_CLASS = 'rv-has-print-document';
/** The drawing is dropped when printing ends, or after this long at the latest. */
const DROP_AFTER_MS = 30000;

export interface PrintedVoucherAreaProps {
  voucher: PrintedVoucher;
  company: CompanyDetails | null;
  /** The posting's moment. */
  date: Date;
  onDone(): void;
}

/** An A4-wide voucher, hidden on screen and alone on paper while it is mounted. */
export function PrintedVoucherArea({ voucher, company, date, onDone }: PrintedVoucherAreaProps) {
  useLayoutEffect(() => {
    const root = window.document.documentElement;
    root.classList.add(HAS_DOCUMENT_CLASS);
    return () => root.classList.remove(HAS_DOCUMENT_CLASS);
  }, []);
  useEffect(() => {
    const timer = window.setTimeout(onDone, DROP_AFTER_MS);
    return () => window.clearTimeout(timer);
  }, [onDone]);

  const day = date.toLocaleDateString('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });
  const time = date.toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit' });
  return createPortal(
    <div className="rv-print-area" data-testid="printed-voucher">
      <style>{'@page { size: A4 portrait; margin: 12mm; }'}</style>
      <article className="rv-voucher-print">
        <header>
          <h1>{voucher.title}</h1>
          <p className="rv-voucher-print__company">{company?.name || 'Roomvale'}</p>
          {company?.address && <p>{company.address}</p>}
          {company?.phone && <p>{company.phone}</p>}
          {company?.gstn && <p>GSTN: {company.gstn}</p>}
        </header>
        <dl className="rv-voucher-print__meta">
          <dt>Voucher No</dt>
          <dd>{voucher.voucherNo}</dd>
          <dt>Date</dt>
          <dd>
            {day}
            <br />
            at {time}
          </dd>
        </dl>
        <h2>Particulars</h2>
        <table>
          <thead>
            <tr>
              <th>Account Head</th>
              <th>Dr/Cr</th>
              <th>Amount (₹)</th>
            </tr>
          </thead>
          <tbody>
            {voucher.lines.map((line) => (
              <tr key={line.side}>
                <td>
                  {line.head}
                  <br />
                  <small>{line.group}</small>
                </td>
                <td>{line.side}</td>
                <td>{line.amount === null ? '' : formatRupees(line.amount, false)}</td>
              </tr>
            ))}
            <tr>
              <th>Total</th>
              <td>{voucher.totalLabel}</td>
              <td>{formatRupees(voucher.amount, false)}</td>
            </tr>
          </tbody>
        </table>
        <h2>Narration</h2>
        <p>{voucher.narration}</p>
        <footer className="rv-voucher-print__signatures">
          <span>Prepared By</span>
          <span>Verified By</span>
          <span>Authorised Signatory</span>
        </footer>
      </article>
    </div>,
    window.document.body,
  );
}
