import { useId, useLayoutEffect, useSyncExternalStore } from 'react';
import { createPortal } from 'react-dom';
import { DocumentView } from '../DocumentView';
import type { PaperLayout, PreparedDocument } from '../preparedDocument';
import { addPrintArea, printSnapshot, subscribePrint } from './printSession';
import './PrintArea.css';

const PAGE_RULES: Record<PaperLayout, string> = {
  a4: '@page { size: A4 portrait; margin: 0; }',
  half_a4: '@page { size: 210mm 148.5mm; margin: 0; }',
  roll_80mm: '@page { size: 80mm 200mm; margin: 0; }',
};

/** Marks the page as holding a document, which the print style sheet then prints alone. */
const HAS_DOCUMENT_CLASS = 'rv-has-print-document';

/**
 * Keeps a screen's prepared document ready for paper: hidden on screen, and
 * in print the only thing on the page, with its paper's page rule in force.
 * When several areas are mounted (a dialog over a screen), the newest prints.
 */
export function PrintArea({ document: own = null }: { document?: PreparedDocument | null }) {
  const id = useId();
  useLayoutEffect(() => addPrintArea(id), [id]);
  const { topArea, onPaper } = useSyncExternalStore(subscribePrint, printSnapshot);
  const shown = topArea === id ? (onPaper ?? own) : null;

  useLayoutEffect(() => {
    if (!shown) return;
    const root = window.document.documentElement;
    root.classList.add(HAS_DOCUMENT_CLASS);
    return () => root.classList.remove(HAS_DOCUMENT_CLASS);
  }, [shown]);

  if (!shown) return null;
  return createPortal(
    <div className="rv-print-area" data-testid="print-area">
      <style>{PAGE_RULES[shown.layout]}</style>
      <DocumentView document={shown} />
    </div>,
    window.document.body,
  );
}
