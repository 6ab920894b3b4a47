import { ChevronDown, ChevronUp, Trash2 } from 'lucide-react';
import { useState, type KeyboardEvent } from 'react';
import { useConfirm, type ConfirmOptions } from '../lib/confirm/useConfirm';
import { warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button, IconButton } from '../lib/ui/Button';
import { TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import type { NameListCommands, OrderedEntry } from './restaurantCommands';
import './Restaurant.css';

export interface NameListDialogProps {
  title: string;
  /** "{n} categories", "{n} units". */
  countText(n: number): string;
  /** The entries by position. */
  entries: OrderedEntry[];
  /** How many records name an entry, as the core counted them. */
  uses: Record<string, number>;
  usesText(n: number): string;
  emptyText: string;
  placeholder: string;
  commands: NameListCommands;
  /** The question asked before deleting a used entry. */
  deleteQuestion(name: string, uses: number): ConfirmOptions;
  canEdit: boolean;
  /** Success notices of lists that announce their changes. */
  notices?: { added?: string; deleted?: string };
  /** After every change: the owner reloads its lists. */
  onChanged(): Promise<void>;
  onClose(): void;
}

/** A list of names with ▲ / ▼, names edited in place, delete, and a field to add one. */
export function NameListDialog(props: NameListDialogProps) {
  const { entries, commands, canEdit, onChanged } = props;
  const notify = useNotices();
  const confirm = useConfirm();
  const [typed, setTyped] = useState('');

  async function run(change: () => Promise<unknown>): Promise<boolean> {
    try {
      await change();
      await onChanged();
      return true;
    } catch (err) {
      warnOrError(notify, err, 'Save failed: ');
      return false;
    }
  }

  async function add() {
    if (typed.trim() === '') return;
    if (!(await run(() => commands.add(typed)))) return;
    setTyped('');
    if (props.notices?.added) notify.success(props.notices.added);
  }

  async function remove(entry: OrderedEntry) {
    const uses = props.uses[entry.name] ?? 0;
    if (uses > 0 && !(await confirm(props.deleteQuestion(entry.name, uses)))) return;
    if ((await run(() => commands.remove(entry.id))) && props.notices?.deleted) notify.success(props.notices.deleted);
  }

  return (
    <Modal
      open
      title={props.title}
      description={props.countText(entries.length)}
      width={480}
      onCancel={props.onClose}
      footer={
        <Button variant="secondary" onClick={props.onClose}>
          Close
        </Button>
      }
    >
      {entries.length === 0 ? (
        <p className="rv-names__empty">{props.emptyText}</p>
      ) : (
        <ul className="rv-names" aria-label={props.title}>
          {entries.map((entry, index) => (
            <NameRow
              key={entry.id}
              entry={entry}
              first={index === 0}
              last={index === entries.length - 1}
              usesText={props.usesText(props.uses[entry.name] ?? 0)}
              canEdit={canEdit}
              onMove={(direction) => run(() => commands.move(entry.id, direction))}
              onRename={(name) => run(() => commands.rename(entry.id, name))}
              onDelete={() => remove(entry)}
            />
          ))}
        </ul>
      )}
      <div className="rv-names__add">
        <TextInput
          aria-label={props.placeholder}
          placeholder={props.placeholder}
          value={typed}
          disabled={!canEdit}
          onChange={(event) => setTyped(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              void add();
            }
          }}
        />
        <Button variant="primary" disabled={!canEdit} onClick={() => void add()}>
          Add
        </Button>
      </div>
    </Modal>
  );
}

interface NameRowProps {
  entry: OrderedEntry;
  first: boolean;
  last: boolean;
  usesText: string;
  canEdit: boolean;
  onMove(direction: 'up' | 'down'): Promise<boolean>;
  onRename(name: string): Promise<boolean>;
  onDelete(): Promise<void>;
}

function NameRow({ entry, first, last, usesText, canEdit, onMove, onRename, onDelete }: NameRowProps) {
  const [name, setName] = useState(entry.name);
  // A rename stored elsewhere (or undone by a refusal) replaces what the field shows.
  const [nameOf, setNameOf] = useState(entry.name);
  if (nameOf !== entry.name) {
    setNameOf(entry.name);
    setName(entry.name);
  }

  // Applied when the field loses focus or on Enter; a blank or unchanged name does nothing.
  function apply() {
    if (name.trim() === '' || name.trim() === entry.name) {
      setName(entry.name);
      return;
    }
    void onRename(name);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === 'Enter') {
      event.preventDefault();
      apply();
    }
  }

  return (
    <li className="rv-names__row">
      <IconButton label={`Move ${entry.name} up`} icon={<ChevronUp />} disabled={!canEdit || first} onClick={() => void onMove('up')} />
      <IconButton label={`Move ${entry.name} down`} icon={<ChevronDown />} disabled={!canEdit || last} onClick={() => void onMove('down')} />
      <TextInput
        aria-label={`Name of ${entry.name}`}
        className="rv-names__name"
        value={name}
        disabled={!canEdit}
        onChange={(event) => setName(event.target.value)}
        onBlur={apply}
        onKeyDown={onKeyDown}
      />
      <span className="rv-names__uses">{usesText}</span>
      <IconButton label={`Delete ${entry.name}`} className="rv-names__delete" icon={<Trash2 />} disabled={!canEdit} onClick={() => void onDelete()} />
    </li>
  );
}
