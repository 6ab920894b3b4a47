import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import type { GodownView } from './inventoryCommands';
import { todayText } from './stockTexts';

/** A godown picker; `describe` words an option (the godown's name when absent). */
export function GodownField({
  label,
  godowns,
  value,
  onChange,
  describe = (g) => g.name,
}: {
  label: string;
  godowns: readonly GodownView[];
  value: string;
  onChange: (id: string) => void;
  describe?: (godown: GodownView) => string;
}) {
  return (
    <Field label={label}>
      {(p) => (
        <Select {...p} value={value} onChange={(e) => onChange(e.target.value)}>
          {godowns.map((g) => (
            <option key={g.id} value={g.id}>
              {describe(g)}
            </option>
          ))}
        </Select>
      )}
    </Field>
  );
}

/** A movement's day: today or earlier, since the core refuses days still to come. */
export function StockDateField({ label, note, value, onChange }: { label: string; note: string; value: string; onChange: (day: string) => void }) {
  return (
    <Field label={label} note={note}>
      {(p) => <TextInput {...p} type="date" max={todayText()} value={value} onChange={(e) => onChange(e.target.value)} />}
    </Field>
  );
}
