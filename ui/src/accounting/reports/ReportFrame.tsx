import { FileDown, Printer } from 'lucide-react';
import type { ReactNode } from 'react';
import { printPage } from '../printPage';
import { useExportTable, type ExportFormat, type ExportRow } from '../../documents/exportTable';
import { useNotices } from '../../lib/notices/useNotices';
import { Button, IconButton } from '../../lib/ui/Button';
import { Skeleton } from '../../lib/ui/Skeleton';
import { FinanceViewHead } from '../FinanceViewHead';
import './reports.css';

export interface ReportFrameProps {
  title: string;
  purpose: string;
  testId: string;
  onBack(): void;
  /** Offers "Export CSV" and "Export PDF" when given; nothing is exported while `rows` answers null (still loading). */
  exported?: { rows(): ExportRow[] | null; baseName: string; title: string };
  loading: boolean;
  children: ReactNode;
  tools?: ReactNode;
}

/** The head of a report (back, title, print and exports) above its body. */
export function ReportFrame({ title, purpose, testId, onBack, exported, loading, children, tools }: ReportFrameProps) {
  const notify = useNotices();
  const exportTable = useExportTable();
  const onExport = exported
    ? (format: ExportFormat) => {
        const rows = exported.rows();
        if (rows) void exportTable(format, rows, exported.baseName, exported.title);
      }
    : undefined;
  return (
    <section className="rv-finance-view rv-report" aria-label={title} data-testid={testId}>
      <FinanceViewHead title={title} purpose={purpose} onBack={onBack}>
        <div className="rv-report__tools">
          {tools}
          <IconButton label="Print" icon={<Printer />} onClick={() => void printPage(notify)} />
          {onExport && (
            <>
              <Button size="sm" icon={<FileDown />} onClick={() => onExport('csv')}>
                Export CSV
              </Button>
              <Button size="sm" icon={<FileDown />} onClick={() => onExport('pdf')}>
                Export PDF
              </Button>
            </>
          )}
        </div>
      </FinanceViewHead>
      {loading ? (
        <div className="rv-report__loading" aria-busy="true">
          <Skeleton height={28} />
          <Skeleton height={28} />
          <Skeleton height={28} />
        </div>
      ) : (
        children
      )}
    </section>
  );
}
