import { Printer, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { DocumentPreview } from '../documents/DocumentPreview';
import { ShareButtons } from '../documents/messaging/ShareButtons';
import type { PreparedDocument } from '../documents/preparedDocument';
import { PrintArea } from '../documents/print/PrintArea';
import { usePrintDocument } from '../documents/print/usePrintDocument';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Modal } from '../lib/ui/Modal';
import { orderDocument, orderShare, type OrderShare } from './orderCommands';

interface Props {
  orderId: string;
  /** Also show the kitchen order ticket from this order line on (0: the whole order); null: no ticket. */
  kotFromLine: number | null;
  /** The screen reads its lists again; nothing else on it changes. */
  onClose(): void;
}

interface Shown {
  receipt: PreparedDocument;
  kot: PreparedDocument | null;
  share: OrderShare;
}

/**
 * "Receipt Preview": the food bill or tab statement as the core prepares it,
 * with the kitchen order ticket beside it when asked. Each print button
 * prints the paper it stands under.
 */
export function OrderPreviews({ orderId, kotFromLine, onClose }: Props) {
  const notify = useNotices();
  const { print, printing } = usePrintDocument();
  const [shown, setShown] = useState<Shown | null>(null);

  useEffect(() => {
    let live = true;
    Promise.all([
      orderDocument(orderId, ''),
      kotFromLine === null ? Promise.resolve(null) : orderDocument(orderId, 'kot', kotFromLine || undefined),
      orderShare(orderId),
    ])
      .then(([receipt, kot, share]) => live && setShown({ receipt, kot, share }))
      .catch((err: unknown) => notify.error('Could not prepare the receipt: ', err));
    return () => {
      live = false;
    };
  }, [notify, orderId, kotFromLine]);

  return (
    <Modal
      open
      title="Receipt Preview"
      description={shown?.receipt.reference}
      onCancel={onClose}
      width={shown?.kot ? 1100 : 720}
      testId="receipt-preview"
      footer={
        <>
          {shown && (
            <ShareButtons
              size="md"
              email={shown.share.email}
              phone={shown.share.phone}
              message={{ reference: shown.receipt.reference, body: shown.share.body }}
            />
          )}
          <Button icon={<X />} onClick={onClose} aria-label="Close preview">
            Close
          </Button>
          <Button
            variant="primary"
            icon={<Printer />}
            disabled={!shown}
            busy={printing}
            busyLabel="Printing…"
            onClick={() => shown && void print(shown.receipt)}
          >
            Print
          </Button>
        </>
      }
    >
      {!shown ? (
        <p role="status">Loading…</p>
      ) : (
        <div className="rv-pos-previews">
          <div className="rv-pos-previews__paper" data-testid="receipt-paper">
            <DocumentPreview document={shown.receipt} label={shown.receipt.badge} />
          </div>
          {shown.kot && (
            <section className="rv-pos-previews__kot" aria-label="Kitchen Order Ticket" data-testid="kot-preview">
              <div className="rv-pos-previews__kot-head">
                <div>
                  <h3>Kitchen Order Ticket</h3>
                  <p>{shown.kot.reference}</p>
                </div>
                <Button icon={<Printer />} busy={printing} busyLabel="Printing…" onClick={() => shown.kot && void print(shown.kot)}>
                  Print KOT
                </Button>
              </div>
              <div className="rv-pos-previews__paper">
                <DocumentPreview document={shown.kot} label="Kitchen Order Ticket" />
              </div>
            </section>
          )}
        </div>
      )}
      <PrintArea />
    </Modal>
  );
}
