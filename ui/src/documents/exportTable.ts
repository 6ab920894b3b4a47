// Table exports: the view asks the window where to save, the core writes the
// CSV or PDF file, and the user hears how it went.

import { useCallback } from 'react';
import { dialogSave } from '../lib/hostCommands';
import { isoDate } from '../lib/format/dateTime';
import { useNotices, type Notify } from '../lib/notices/useNotices';
import { exportTableWrite } from './documentCommands';

export type ExportFormat = 'csv' | 'pdf';

/** One row of a table export: column name → value; the first row's columns set the file's columns. */
export type ExportRow = Record<string, string | number | boolean | null>;

/** Signature of the function `useExportTable` hands out. */
export type ExportTable = (format: ExportFormat, rows: ExportRow[], baseName: string, title?: string) => Promise<void>;

/** How long a failed export stays on screen. */
export const EXPORT_FAILURE_MS = 6000;

interface FormatTexts {
  label: string;
  failed: string;
  saved(count: number, fileName: string): string;
  /** Shown while the core works, for exports that take a moment. */
  working?: string;
}

const TEXTS: Record<ExportFormat, FormatTexts> = {
  csv: {
    label: 'CSV',
    failed: 'CSV save failed: ',
    saved: (count, fileName) => `Exported ${count} rows → ${fileName}`,
  },
  pdf: {
    label: 'PDF',
    failed: 'PDF generation failed: ',
    saved: (_, fileName) => `PDF saved → ${fileName}`,
    working: 'Generating PDF…',
  },
};

/** The last part of a path, whichever slash the system uses. */
export function fileNameOf(path: string): string {
  return path.split(/[\\/]/).pop() || path;
}

async function exportWith(notify: Notify, format: ExportFormat, rows: ExportRow[], baseName: string, title?: string): Promise<void> {
  if (rows.length === 0) {
    notify.warn('No data to export');
    return;
  }
  const texts = TEXTS[format];
  let path: string | null;
  try {
    path = await dialogSave({
      defaultPath: `${baseName}_${isoDate(new Date())}.${format}`,
      filters: [{ name: texts.label, extensions: [format] }],
      title: `Save ${texts.label} export`,
    });
  } catch (err) {
    notify.error('Save dialog failed: ', err);
    return;
  }
  if (!path) return; // cancelled: nothing written, nothing to say

  const working = texts.working ? notify.info(texts.working, 0) : null;
  try {
    await exportTableWrite(format, rows, baseName, title, path);
    if (working !== null) notify.dismiss(working);
    notify.success(texts.saved(rows.length, fileNameOf(path)));
  } catch (err) {
    if (working !== null) notify.dismiss(working);
    notify.error(texts.failed, err, EXPORT_FAILURE_MS);
  }
}

/** `exportTable(format, rows, baseName, title?)`: save dialog, file written by the core, notices on the way. */
export function useExportTable(): ExportTable {
  const notify = useNotices();
  return useCallback<ExportTable>((format, rows, baseName, title) => exportWith(notify, format, rows, baseName, title), [notify]);
}
