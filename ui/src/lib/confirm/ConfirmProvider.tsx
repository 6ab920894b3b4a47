import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { ConfirmDialog } from './ConfirmDialog';
import { ConfirmContext, type ConfirmOptions } from './useConfirm';

interface Question {
  id: number;
  options: ConfirmOptions;
  resolve(confirmed: boolean): void;
  answered: boolean;
}

/** Shows questions one at a time; a question asked while another is open waits its turn. */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [questions, setQuestions] = useState<Question[]>([]);
  const nextId = useRef(1);
  const open = useRef<Question[]>([]);
  // Questions asked back to back hand focus to each other; the last one returns it here.
  const focusOrigin = useRef<HTMLElement | null>(null);

  const confirm = useCallback(
    (options: ConfirmOptions) =>
      new Promise<boolean>((resolve) => {
        const question: Question = { id: nextId.current++, options, resolve, answered: false };
        if (open.current.length === 0) {
          focusOrigin.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
        }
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
          returnFocusTo={focusOrigin.current}
          onAnswer={(confirmed) => answer(current, confirmed)}
        />
      )}
    </ConfirmContext.Provider>
  );
}
