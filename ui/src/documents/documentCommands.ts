// Typed wrappers for the company details, the print configuration, the
// document template, the print hand-off and table exports.

import { invoke } from '../lib/bridge';
import { companyDetailsOf, type CompanyDetails } from '../lib/storeCommands';
import type { ExportFormat, ExportRow } from './exportTable';
import type { DocumentDescription, DocumentType, PaperFormat, PaperLayout, PreparedDocument, PrintConfig } from './preparedDocument';

export { companyDetailsGet } from '../lib/storeCommands';

/** The admin console's "Company" form; the texts are stored as given. */
export const companyDetailsSave = (details: CompanyDetails) => invoke<CompanyDetails>('company_details_save', { ...companyDetailsOf(details) });

export const printConfigGet = () => invoke<PrintConfig | null>('print_config_get');

export const printConfigSave = (config: PrintConfig) => invoke<PrintConfig>('print_config_save', { config });

/** Applies the template's rules; without a configuration the built-in set applies with `defaultFormat`. */
export const documentPrepare = (description: DocumentDescription, defaultFormat: PaperFormat, printConfig: PrintConfig | null) =>
  invoke<PreparedDocument>('document_prepare', { description, defaultFormat, printConfig });

/** A made-up document of `type` under `printConfig`, for previews and test pages. */
export const documentSample = (type: DocumentType, printConfig: PrintConfig) => invoke<PreparedDocument>('document_sample', { type, printConfig });

/** Opens the print dialog for the page on `paper`; the bridge's printEnded tells how it ended. */
export const printDocument = (paper: PaperLayout) => invoke<null>('print_document', { paper });

/** Writes a table export to `path` (chosen in the save dialog); the core lays out the CSV or PDF file. */
export const exportTableWrite = (format: ExportFormat, rows: ExportRow[], baseName: string, title: string | undefined, path: string) =>
  invoke<null>('export_table', { format, rows, baseName, ...(title === undefined ? {} : { title }), path });
