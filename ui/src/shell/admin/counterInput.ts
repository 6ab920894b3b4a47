// The override form's check of the typed counter. The core refuses the same
// values in the same words; checking here keeps a value it would refuse away
// from the confirmation question.

export const COUNTER_REFUSAL = 'Enter a non-negative integer';

/** The refusal for what is typed in the counter field, or null when it may be offered (empty included). */
export function counterInputRefusal(typed: string): string | null {
  if (typed.trim() === '') return null;
  const value = Number(typed);
  return Number.isInteger(value) && value >= 0 ? null : COUNTER_REFUSAL;
}
