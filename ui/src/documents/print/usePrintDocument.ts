import { useCallback, useState } from 'react';
import type { PreparedDocument } from '../preparedDocument';
import { printOnPaper } from './printSession';

/**
 * Prints a prepared document through the screen's PrintArea. `print`
 * resolves with whether the dialog printed; `printing` is true meanwhile.
 */
export function usePrintDocument() {
  const [printing, setPrinting] = useState(false);
  const print = useCallback(async (doc: PreparedDocument) => {
    setPrinting(true);
    try {
      return await printOnPaper(doc);
    } finally {
      setPrinting(false);
    }
  }, []);
  return { print, printing };
}
