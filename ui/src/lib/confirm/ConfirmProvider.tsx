import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { ConfirmDialog } from './ConfirmDialog';
import { ConfirmContext, type ConfirmOptions } from './useConfirm';

interface Question {
  id: number;
  options: ConfirmOptions;
  resolve(confirmed: boolean): void;
  answered: boolean;
  /** Where focus goes back: questions asked back to back hand focus to each other, the last one returns it where the first was asked. */
  returnFocusTo: HTMLElement | null;
}

/** Shows questions one at a time; a question asked while another is open waits its turn. */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [questions, setQuestions] = useState<Question[]>([]);
  const nextId = useRef(1);
  const open = useRef<Question[]>([]);

  const confirm = useCallback(
    (options: ConfirmOptions) =>
      new Promise<boolean>((resolve) => {
        const asking = open.current[0];
        const returnFocusTo = asking ? asking.returnFocusTo : document.activeElement instanceof HTMLElement ? document.activeElement : null;
        const question: Question = { id: nextId.current++, options, resolve, answered: false, returnFocusTo };
        open.current.push(question);
        setQuestions((current) => [...current, question]);
      }),
    [],
  );

  const answer = useCallback((question: Question, confirmed: boolean) => {
    if (question.answered) return;
    question.answered = true;
    open.current = open.current.filter((q) => q !== question);
    question.resolve(confirmed);
    setQuestions((current) => current.filter((q) => q !== question));
  }, []);

  // Nobody is left to answer once the provider goes away: treat open questions as cancelled.
  useEffect(() => () => open.current.forEach((question) => answer(question, false)), [answer]);

  const current = questions[0];
  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {current && (
        <ConfirmDialog
          key={current.id}
          options={current.options}
          returnFocusTo={current.returnFocusTo}
          onAnswer={(confirmed) => answer(current, confirmed)}
        />
      )}
    </ConfirmContext.Provider>
  );
}
