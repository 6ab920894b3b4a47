import { ArrowLeft, FileDown, Printer } from 'lucide-react';
import type { ReactNode } from 'react';
import { printPage } from '../printPage';
import type { ExportFormat } from '../../documents/exportTable';
import { useNotices } from '../../lib/notices/useNotices';
import { Button, IconButton } from '../../lib/ui/Button';
import { Skeleton } from '../../lib/ui/Skeleton';
import './reports.css';

export interface ReportFrameProps {
  title: string;
  purpose: string;
  testId: string;
  onBack(): void;
  /** Offers "Export CSV" and "Export PDF" when given. */
  onExport?: (format: ExportFormat) => void;
  loading: boolean;
  children: ReactNode;
  tools?: ReactNode;
}

/** The head of a report (back, title, print and exports) above its body. */
export function ReportFrame({ title, purpose, testId, onBack, onExport, loading, children, tools }: ReportFrameProps) {
  const notify = useNotices();
  return (
    <section className="rv-finance-view rv-report" aria-label={title} data-testid={testId}>
      <div className="rv-finance-view__head">
        <IconButton label="Back to Finance" icon={<ArrowLeft />} onClick={onBack} />
        <div>
          <h1 className="rv-finance-view__title">{title}</h1>
          <p className="rv-finance-view__purpose">{purpose}</p>
        </div>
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
      </div>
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
