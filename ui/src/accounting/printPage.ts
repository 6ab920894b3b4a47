import { printDocument } from '../documents/documentCommands';
import type { Notify } from '../lib/notices/useNotices';

/** Prints the finance page as it stands on A4; a failure becomes a notice. */
export async function printPage(notify: Notify): Promise<void> {
  try {
    await printDocument('a4');
  } catch (err) {
    notify.error('Could not print: ', err);
  }
}
