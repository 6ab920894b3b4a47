import { describe, expect, it } from 'vitest';
import vectorsJson from '../../../tests/vectors/amounts.json';
import { amountInWords, formatRupees } from './amount';

// The same vectors the core's tests read.
interface FormatVector {
  amount: unknown;
  withSymbol: string;
  withoutSymbol: string;
}
interface WordsVector {
  amount: unknown;
  words: string;
}
const vectors: { formatRupees: FormatVector[]; amountInWords: WordsVector[] } = vectorsJson;

/** The texts "NaN", "Infinity" and "-Infinity" stand for those numbers; other values are passed as they are. */
function amountOf(amount: unknown): unknown {
  const special: Record<string, number> = { NaN: Number.NaN, Infinity: Infinity, '-Infinity': -Infinity };
  return typeof amount === 'string' && Object.hasOwn(special, amount) ? special[amount] : amount;
}

const label = (amount: unknown) => JSON.stringify(amount);

describe('formatRupees', () => {
  it.each(vectors.formatRupees.map((v) => [label(v.amount), v] as const))('formats %s', (_, v) => {
    expect(formatRupees(amountOf(v.amount))).toBe(v.withSymbol);
    expect(formatRupees(amountOf(v.amount), false)).toBe(v.withoutSymbol);
  });

  it('treats values of other types as zero', () => {
    for (const value of [undefined, '1500', true, {}, [2000]]) expect(formatRupees(value)).toBe('₹0');
  });
});

describe('amountInWords', () => {
  it.each(vectors.amountInWords.map((v) => [label(v.amount), v] as const))('words %s', (_, v) => {
    expect(amountInWords(amountOf(v.amount))).toBe(v.words);
  });

  it('words the largest number without gaps or unknown words', () => {
    const words = amountInWords(Number.MAX_VALUE);
    expect(words).toMatch(
      /^Rupees ((One|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Eleven|Twelve|Thirteen|Fourteen|Fifteen|Sixteen|Seventeen|Eighteen|Nineteen|Twenty|Thirty|Forty|Fifty|Sixty|Seventy|Eighty|Ninety|Hundred|Thousand|Lakh|Crore) )+Only$/,
    );
  });
});
