import { Printer, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { documentPrepare, printConfigGet } from '../../documents/documentCommands';
import { DocumentView } from '../../documents/DocumentView';
import { messageBody } from '../../documents/messaging/messagingCommands';
import { ShareButtons } from '../../documents/messaging/ShareButtons';
import type { DocumentDescription, PreparedDocument } from '../../documents/preparedDocument';
import { PrintArea } from '../../documents/print/PrintArea';
import { usePrintDocument } from '../../documents/print/usePrintDocument';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Modal } from '../../lib/ui/Modal';
import { guestStayInvoice, type Guest, type GuestStay } from '../frontofficeCommands';

interface Props {
  guest: Guest;
  stay: GuestStay;
  onClose(): void;
}

interface Shown {
  view: PreparedDocument;
  print: PreparedDocument;
  body: string;
  reference: string;
}

/** "Audit Record Viewer": the stay's tax invoice as the core prepares it. */
export function StayAuditDialog({ guest, stay, onClose }: Props) {
  const notify = useNotices();
  const { print, printing } = usePrintDocument();
  const [shown, setShown] = useState<Shown | null>(null);

  useEffect(() => {
    let live = true;
    (async () => {
      const config = await printConfigGet();
      const [viewInvoice, printInvoice] = await Promise.all([guestStayInvoice(stay.bookingId, 'view'), guestStayInvoice(stay.bookingId, 'print')]);
      const [view, printed] = await Promise.all([
        documentPrepare(viewInvoice.description as unknown as DocumentDescription, 'a4', config),
        documentPrepare(printInvoice.description as unknown as DocumentDescription, 'a4', config),
      ]);
      const reference = String(printInvoice.description.reference);
      const { kind, total, paymentMode } = printInvoice.share;
      const body = await messageBody({
        kind,
        reference,
        customerName: typeof guest.name === 'string' ? guest.name : '',
        total,
        ...(paymentMode ? { paymentMode } : {}),
      });
      if (live) setShown({ view, print: printed, body, reference });
    })().catch((err: unknown) => notify.error('Could not open the record: ', err));
    return () => {
      live = false;
    };
  }, [guest.name, notify, stay.bookingId]);

  return (
    <Modal
      open
      title="Audit Record Viewer"
      description="Historical Transaction Data"
      onCancel={onClose}
      width={900}
      testId="audit-viewer"
      footer={
        <>
          {shown && (
            <ShareButtons
              size="md"
              email={typeof guest.email === 'string' ? guest.email : ''}
              phone={typeof guest.phone === 'string' ? guest.phone : ''}
              message={{ reference: shown.reference, body: shown.body }}
            />
          )}
          <Button icon={<X />} onClick={onClose}>
            Close
          </Button>
          <Button
            variant="primary"
            icon={<Printer />}
            disabled={!shown}
            busy={printing}
            busyLabel="Printing…"
            onClick={() => shown && void print(shown.print)}
          >
            Print Record
          </Button>
        </>
      }
    >
      <div className="rv-audit-viewer">{shown ? <DocumentView document={shown.view} /> : <p role="status">Loading…</p>}</div>
      <PrintArea />
    </Modal>
  );
}
