import { act, cleanup, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { A4_INVOICE, HALF_A4_ADVANCE } from '../documentFixtures';
import type { PreparedDocument } from '../preparedDocument';
import { PrintArea } from './PrintArea';
import { printOnPaper } from './printSession';
import { usePrintDocument } from './usePrintDocument';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

/** A screen keeping `own` ready for paper, with a handle on its print function. */
function Screen({ own, expose }: { own: PreparedDocument | null; expose(print: (doc: PreparedDocument) => Promise<boolean>): void }) {
  const { print, printing } = usePrintDocument();
  expose(print);
  return (
    <>
      <p>{printing ? 'printing' : 'idle'}</p>
      <PrintArea document={own} />
    </>
  );
}

function renderScreen(own: PreparedDocument | null) {
  let print: (doc: PreparedDocument) => Promise<boolean> = () => Promise.reject(new Error('not rendered'));
  render(<Screen own={own} expose={(fn) => (print = fn)} />);
  return (doc: PreparedDocument) => print(doc);
}

const pageRule = () => Array.from(document.querySelectorAll('style'), (style) => style.textContent).join('\n');
const documentsOnPaper = () => within(screen.getByTestId('print-area')).getAllByTestId('document-page');

describe('printing a prepared document', () => {
  it('keeps the screen’s document ready with its page rule, and marks the page while it is mounted', () => {
    const { unmount } = render(<PrintArea document={HALF_A4_ADVANCE} />);
    expect(documentsOnPaper()).toHaveLength(1);
    expect(documentsOnPaper()[0]).toHaveAttribute('data-layout', 'half_a4');
    expect(pageRule()).toContain('@page { size: 210mm 148.5mm; margin: 0; }');
    expect(document.documentElement).toHaveClass('rv-has-print-document');
    unmount();
    expect(screen.queryByTestId('print-area')).toBeNull();
    expect(pageRule()).not.toContain('@page');
    expect(document.documentElement).not.toHaveClass('rv-has-print-document');
  });

  it.each<[string, PreparedDocument, string]>([
    ['A4', A4_INVOICE, '@page { size: A4 portrait; margin: 0; }'],
    ['half A4', HALF_A4_ADVANCE, '@page { size: 210mm 148.5mm; margin: 0; }'],
  ])('prints %s on its paper and resolves when the window reports the end', async (_, doc, rule) => {
    win.answer('print_document', null);
    const print = renderScreen(null);
    let outcome: boolean | undefined;
    await act(async () => {
      void print(doc).then((printed) => (outcome = printed));
      await Promise.resolve();
    });

    expect(win.argsOf('print_document')).toEqual([{ paper: doc.layout }]);
    // The document given is the one on paper while the dialog is open.
    expect(documentsOnPaper()[0]).toHaveAttribute('data-type', doc.type);
    expect(pageRule()).toContain(rule);
    expect(screen.getByText('printing')).toBeInTheDocument();
    expect(outcome).toBeUndefined();

    await act(async () => win.endPrint(false));
    expect(outcome).toBe(false);
    expect(screen.getByText('idle')).toBeInTheDocument();
    expect(screen.queryByTestId('print-area')).toBeNull();
  });

  it('prints only the newest area’s document (a dialog’s receipt over its screen)', async () => {
    function WithDialog() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <PrintArea document={A4_INVOICE} />
          <button onClick={() => setOpen(!open)}>toggle</button>
          {open && <PrintArea document={HALF_A4_ADVANCE} />}
        </>
      );
    }
    render(<WithDialog />);
    expect(documentsOnPaper().map((page) => page.dataset.type)).toEqual(['invoice']);
    act(() => screen.getByText('toggle').click());
    expect(documentsOnPaper().map((page) => page.dataset.type)).toEqual(['advance']);
    expect(pageRule()).toContain('210mm 148.5mm');
    expect(pageRule()).not.toContain('A4 portrait');
    act(() => screen.getByText('toggle').click());
    expect(documentsOnPaper().map((page) => page.dataset.type)).toEqual(['invoice']);
  });

  it('gives the window’s refusal back and lets the next print go through', async () => {
    win.refuse('print_document', 'No window to print');
    const print = renderScreen(A4_INVOICE);
    await act(async () => {
      await expect(print(A4_INVOICE)).rejects.toThrow('No window to print');
    });
    expect(screen.getByText('idle')).toBeInTheDocument();
    // An end reported before the next print starts is not taken for that print's end.
    act(() => win.endPrint(true));

    win.answer('print_document', null);
    let outcome: boolean | undefined;
    await act(async () => {
      void print(A4_INVOICE).then((printed) => (outcome = printed));
      await Promise.resolve();
    });
    expect(outcome).toBeUndefined();
    await act(async () => win.endPrint(true));
    expect(outcome).toBe(true);
  });

  it('refuses a second print while one is running, and a print with no area on the screen', async () => {
    win.answer('print_document', null);
    const print = renderScreen(null);
    await act(async () => {
      void print(A4_INVOICE);
      await Promise.resolve();
    });
    await expect(print(HALF_A4_ADVANCE)).rejects.toThrow('A document is already being printed');
    expect(win.argsOf('print_document')).toHaveLength(1);
    await act(async () => win.endPrint(true));

    cleanup();
    await expect(printOnPaper(A4_INVOICE)).rejects.toThrow('This screen has no print area');
    expect(win.argsOf('print_document')).toHaveLength(1);
  });
});
