import { FileSpreadsheet, FileText } from 'lucide-react';
import { useState } from 'react';
import { Button, type ButtonProps } from '../lib/ui/Button';
import { useExportTable, type ExportFormat, type ExportRow } from './exportTable';

export interface ExportButtonProps extends Omit<ButtonProps, 'onClick' | 'children' | 'busy' | 'busyLabel' | 'icon' | 'title'> {
  format: ExportFormat;
  /** The rows as shown now; read when the button is pressed. */
  rows: () => ExportRow[];
  baseName: string;
  /** PDF heading; the core falls back to the base name. */
  title?: string;
  children?: string;
}

const ICONS = { csv: <FileSpreadsheet />, pdf: <FileText /> };

/** "Export CSV" / "Export PDF": runs the export flow, busy until it ends. */
export function ExportButton({ format, rows, baseName, title, children, ...rest }: ExportButtonProps) {
  const exportTable = useExportTable();
  const [busy, setBusy] = useState(false);

  async function run() {
    setBusy(true);
    try {
      await exportTable(format, rows(), baseName, title);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Button {...rest} icon={ICONS[format]} busy={busy} busyLabel="Exporting…" onClick={() => void run()}>
      {children ?? `Export ${format.toUpperCase()}`}
    </Button>
  );
}
