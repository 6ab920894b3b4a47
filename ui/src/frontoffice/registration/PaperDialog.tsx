import { Printer, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { DocumentView } from '../../documents/DocumentView';
import { messageBody } from '../../documents/messaging/messagingCommands';
import { ShareButtons } from '../../documents/messaging/ShareButtons';
import type { PreparedDocument } from '../../documents/preparedDocument';
import { PrintArea } from '../../documents/print/PrintArea';
import { usePrintDocument } from '../../documents/print/usePrintDocument';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Modal } from '../../lib/ui/Modal';

export interface Paper {
  document: PreparedDocument;
  /** The share message's kind: "advance", "registration" or "invoice". */
  kind: string;
  total: number;
  guestName: string;
  email: string;
  phone: string;
}

interface Props {
  paper: Paper;
  /** "Advance Receipt" or "Live Registration Preview". */
  title: string;
  printLabel: string;
  onClose(): void;
  testId: string;
  /** Shrinks the paper on screen (0.9 = 90 %); print is unaffected. */
  scale?: number;
  /** Closes the dialog once the print dialog has ended, printed or not. */
  closeAfterPrint?: boolean;
}

/** One prepared paper with its share buttons; printing prints only this paper. */
export function PaperDialog({ paper, title, printLabel, onClose, testId, scale, closeAfterPrint = false }: Props) {
  const notify = useNotices();
  const { print, printing } = usePrintDocument();
  const [body, setBody] = useState('');
  const reference = paper.document.reference;

  useEffect(() => {
    let live = true;
    messageBody({
      kind: paper.kind,
      reference,
      customerName: paper.guestName,
      total: paper.total,
      ...(paper.document.paymentMode ? { paymentMode: paper.document.paymentMode } : {}),
    })
      .then((text) => live && setBody(text))
      .catch(() => live && setBody(''));
    return () => {
      live = false;
    };
  }, [paper, reference]);

  async function printPaper() {
    try {
      await print(paper.document);
    } catch (err) {
      notify.error('Printing failed: ', err);
      return;
    }
    if (closeAfterPrint) onClose();
  }

  return (
    <Modal
      open
      title={title}
      description={`Receipt No: ${reference}`}
      onCancel={onClose}
      width={880}
      testId={testId}
      footer={
        <>
          {body && <ShareButtons size="md" email={paper.email} phone={paper.phone} message={{ reference, body }} />}
          <Button icon={<X />} onClick={onClose}>
            Close
          </Button>
          <Button variant="primary" icon={<Printer />} busy={printing} busyLabel="Printing…" onClick={() => void printPaper()}>
            {printLabel}
          </Button>
        </>
      }
    >
      <div className="rv-reg__paper">
        <div style={scale ? { zoom: scale } : undefined}>
          <DocumentView document={paper.document} />
        </div>
      </div>
      <PrintArea />
    </Modal>
  );
}
