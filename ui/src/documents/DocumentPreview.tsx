import { useLayoutEffect, useRef, useState } from 'react';
import { DocumentView } from './DocumentView';
import type { PreparedDocument } from './preparedDocument';
import './DocumentPreview.css';

/** The width of a page in CSS pixels (210 mm). */
const PAGE_WIDTH_PX = (210 * 96) / 25.4;
const FALLBACK_SCALE = 0.5;

/** A page drawn at paper size and shrunk to the width it is given, as a picture of the sheet. */
export function DocumentPreview({ document: doc, label }: { document: PreparedDocument; label: string }) {
  const frame = useRef<HTMLDivElement>(null);
  const [scale, setScale] = useState(FALLBACK_SCALE);

  useLayoutEffect(() => {
    const node = frame.current;
    if (!node || typeof ResizeObserver === 'undefined') return;
    const fit = () => {
      if (node.clientWidth > 0) setScale(node.clientWidth / PAGE_WIDTH_PX);
    };
    fit();
    const observer = new ResizeObserver(fit);
    observer.observe(node);
    return () => observer.disconnect();
  }, []);

  return (
    <div ref={frame} className="rv-doc-preview" role="img" aria-label={label}>
      <div className="rv-doc-preview__sheet" style={{ zoom: scale }}>
        <DocumentView document={doc} />
      </div>
    </div>
  );
}
