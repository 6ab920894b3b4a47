import { Printer, Save } from 'lucide-react';
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { errorMessage, warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Card } from '../lib/ui/Card';
import { EmptyState } from '../lib/ui/EmptyState';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { Skeleton } from '../lib/ui/Skeleton';
import { Switch } from '../lib/ui/Switch';
import { DocumentPreview } from './DocumentPreview';
import { documentSample, printConfigGet, printConfigSave } from './documentCommands';
import { PAPER_FORMATS, type DocumentType, type PaperFormat, type PreparedDocument, type PrintConfig } from './preparedDocument';
import { PrintArea } from './print/PrintArea';
import { usePrintDocument } from './print/usePrintDocument';
import './PrintingTab.css';

/** What the form starts from while the hotel has saved no configuration. */
export const UNSAVED_PRINT_CONFIG: PrintConfig = {
  format: 'a4',
  headerTitle: 'Premium Hospitality Audit',
  subHeader: 'Powered by Roomvale',
  footerText: 'Thank you for your visit.',
  showGuestDetails: true,
  showRoomDetails: true,
  showLogistics: true,
  showFinanceDetails: true,
};

/** How long edits must pause before the preview is asked for again. */
export const PREVIEW_PAUSE_MS = 150;

const SAMPLE_TYPES: readonly { value: DocumentType; label: string }[] = [
  { value: 'invoice', label: 'Tax Invoice' },
  { value: 'advance', label: 'Advance Receipt' },
  { value: 'registration', label: 'Registration' },
  { value: 'food_order', label: 'Food Bill' },
  { value: 'tab_statement', label: 'Tab Statement' },
  { value: 'kot', label: 'Kitchen Order Ticket' },
];

type TextKey = 'headerTitle' | 'subHeader' | 'footerText';
type FlagKey = 'showGuestDetails' | 'showRoomDetails' | 'showLogistics' | 'showFinanceDetails';

const TEXT_FIELDS: readonly { key: TextKey; label: string }[] = [
  { key: 'headerTitle', label: 'Header Title' },
  { key: 'subHeader', label: 'Sub-Header' },
  { key: 'footerText', label: 'Footer Text' },
];

const FLAGS: readonly { key: FlagKey; label: string; detail: string }[] = [
  { key: 'showGuestDetails', label: 'Guest Credentials', detail: 'Name, address, phone and ID proof' },
  { key: 'showRoomDetails', label: 'Room Architecture', detail: 'Rooms, nights booked and members' },
  { key: 'showLogistics', label: 'Logistics Data', detail: 'A4 only: the guest and room row as a whole' },
  { key: 'showFinanceDetails', label: 'Financial Ledger', detail: 'Cost lines, total and amount in words' },
];

type Loaded = { state: 'loading' } | { state: 'failed'; message: string } | { state: 'ready' };
type Preview = { state: 'waiting' } | { state: 'failed'; message: string } | { state: 'shown'; document: PreparedDocument };

/** Admin tab "Printing": the print configuration, with a live preview of a sample document. */
export function PrintingTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [loaded, setLoaded] = useState<Loaded>({ state: 'loading' });
  const [config, setConfig] = useState<PrintConfig>(UNSAVED_PRINT_CONFIG);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    printConfigGet().then(
      (saved) => {
        if (!live) return;
        setConfig(saved ?? UNSAVED_PRINT_CONFIG);
        setLoaded({ state: 'ready' });
      },
      (err: unknown) => live && setLoaded({ state: 'failed', message: errorMessage(err) }),
    );
    return () => {
      live = false;
    };
  }, []);

  const change = <K extends keyof PrintConfig>(key: K, value: PrintConfig[K]) => setConfig((current) => ({ ...current, [key]: value }));

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || readOnly) return;
    setBusy(true);
    try {
      // What was typed while the save ran stays in the form, to be saved next.
      await printConfigSave(config);
      notify.success('Configuration saved');
    } catch (err) {
      warnOrError(notify, err, 'Save failed: ');
    } finally {
      setBusy(false);
    }
  }

  if (loaded.state === 'failed') {
    return (
      <Card title="Print Config" description="Layout & Content Control">
        <EmptyState tone="danger" icon={<Printer />} title="Could not load the print configuration">
          {loaded.message}
        </EmptyState>
      </Card>
    );
  }

  return (
    <div className="rv-printing">
      {/* The whole card is the form, so Enter in a field submits through the header's button. */}
      <form className="rv-printing__settings" noValidate onSubmit={save}>
        <Card
          title="Print Config"
          description="Layout & Content Control"
          actions={
            <Button type="submit" variant="primary" icon={<Save />} busy={busy} busyLabel="Saving…" disabled={readOnly || loaded.state !== 'ready'}>
              Save Changes
            </Button>
          }
        >
          {loaded.state === 'loading' ? (
            <div className="rv-printing__form" aria-busy="true">
              {[0, 1, 2, 3].map((row) => (
                <div key={row} className="rv-printing__skeleton">
                  <Skeleton width={120} height={12} />
                  <Skeleton height={32} />
                </div>
              ))}
            </div>
          ) : (
            <div className="rv-printing__form">
              <Field label="Paper Format">
                {(control) => (
                  <Select
                    {...control}
                    value={config.format}
                    disabled={readOnly}
                    onChange={(event) => change('format', event.target.value as PaperFormat)}
                  >
                    {PAPER_FORMATS.map((format) => (
                      <option key={format.value} value={format.value}>
                        {format.label}
                      </option>
                    ))}
                  </Select>
                )}
              </Field>
              {TEXT_FIELDS.map(({ key, label }) => (
                <Field key={key} label={label}>
                  {(control) => (
                    <TextInput {...control} value={config[key]} disabled={readOnly} onChange={(event) => change(key, event.target.value)} />
                  )}
                </Field>
              ))}
              <fieldset className="rv-printing__flags">
                <legend className="rv-printing__legend">Sections</legend>
                {FLAGS.map(({ key, label, detail }) => (
                  <Switch key={key} label={label} stateText={detail} checked={config[key]} disabled={readOnly} onChange={(on) => change(key, on)} />
                ))}
              </fieldset>
            </div>
          )}
        </Card>
      </form>
      <SamplePreview config={config} ready={loaded.state === 'ready'} />
    </div>
  );
}

/** A sample document under the form's current values, asked for again once editing pauses. */
function SamplePreview({ config, ready }: { config: PrintConfig; ready: boolean }) {
  const notify = useNotices();
  const sampleId = useId();
  const [sampleType, setSampleType] = useState<DocumentType>('invoice');
  const [preview, setPreview] = useState<Preview>({ state: 'waiting' });
  const latest = useRef(0);
  const { print, printing } = usePrintDocument();

  useEffect(() => {
    if (!ready) return;
    const request = ++latest.current;
    const timer = setTimeout(() => {
      documentSample(sampleType, config).then(
        (document) => request === latest.current && setPreview({ state: 'shown', document }),
        (err: unknown) => request === latest.current && setPreview({ state: 'failed', message: errorMessage(err) }),
      );
    }, PREVIEW_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [config, sampleType, ready]);

  const shown = preview.state === 'shown' ? preview.document : null;

  async function printTestPage() {
    if (!shown) return;
    try {
      await print(shown);
    } catch (err) {
      notify.error('Could not print: ', err);
    }
  }

  return (
    <Card
      title="Live Preview"
      description="A sample document with the settings above, as it prints."
      className="rv-printing__preview"
      actions={
        <>
          <div className="rv-printing__sample">
            <label htmlFor={sampleId}>Sample</label>
            <Select
              id={sampleId}
              data-testid="print-sample-type"
              value={sampleType}
              onChange={(event) => setSampleType(event.target.value as DocumentType)}
            >
              {SAMPLE_TYPES.map((sample) => (
                <option key={sample.value} value={sample.value}>
                  {sample.label}
                </option>
              ))}
            </Select>
          </div>
          <Button icon={<Printer />} busy={printing} busyLabel="Printing…" disabled={!shown} onClick={printTestPage}>
            Print Test Page
          </Button>
        </>
      }
    >
      {preview.state === 'failed' ? (
        <EmptyState tone="danger" icon={<Printer />} title="The preview could not be drawn">
          {preview.message}
        </EmptyState>
      ) : shown ? (
        <div className={`rv-printing__sheet rv-printing__sheet--${shown.layout}`}>
          <DocumentPreview document={shown} label={`Preview: ${shown.badge}`} />
        </div>
      ) : (
        <Skeleton height={360} />
      )}
      <PrintArea document={shown} />
    </Card>
  );
}
