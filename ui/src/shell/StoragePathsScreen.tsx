import { FolderOpen, Lightbulb } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { dialogOpen, setConfig, suggestDefaultPaths } from '../lib/hostCommands';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { storeReload } from '../lib/storeCommands';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import { backupAfterDataPick } from './storagePathRules';
import './StoragePathsScreen.css';

export interface StoragePathsScreenProps {
  /** "first-run" cannot be dismissed without saving; "edit" is opened from the admin console. */
  mode: 'first-run' | 'edit';
  initialDataPath?: string;
  initialBackupPath?: string;
  onComplete(): void;
  onCancel?(): void;
}

const TEXTS = {
  'first-run': {
    title: 'Welcome to Roomvale',
    intro: 'Choose where hotel data and backups should be stored. Defaults are filled in — you can keep them or pick custom folders.',
    save: 'Continue',
  },
  edit: {
    title: 'Edit Storage Paths',
    intro: "Change where hotel data and backups are stored. Existing files won't be moved automatically.",
    save: 'Save Paths',
  },
} as const;

/** Where the data and backups live: chosen on the first start, changed later from the admin console. */
export function StoragePathsScreen({ mode, initialDataPath = '', initialBackupPath = '', onComplete, onCancel }: StoragePathsScreenProps) {
  const notify = useNotices();
  const [dataPath, setDataPath] = useState(initialDataPath);
  const [backupPath, setBackupPath] = useState(initialBackupPath);
  const [busy, setBusy] = useState(false);
  const typed = useRef(false);
  const texts = TEXTS[mode];
  const cancellable = mode === 'edit';

  useEffect(() => {
    if (initialDataPath || initialBackupPath) return;
    let live = true;
    suggestDefaultPaths().then(
      ([data, backup]) => {
        // Suggestions fill the form only if nobody has started typing.
        if (!live || typed.current) return;
        setDataPath(data);
        setBackupPath(backup);
      },
      () => {}, // no suggestion: the fields stay empty
    );
    return () => {
      live = false;
    };
  }, [initialDataPath, initialBackupPath]);

  async function browse(title: string): Promise<string | null> {
    try {
      return await dialogOpen({ directory: true, multiple: false, title });
    } catch (err) {
      notify.error('Could not open folder picker: ', err);
      return null;
    }
  }

  async function browseData() {
    const picked = await browse('Select data folder');
    if (picked === null) return;
    typed.current = true;
    setBackupPath((backup) => backupAfterDataPick(dataPath, backup, picked));
    setDataPath(picked);
  }

  async function browseBackup() {
    const picked = await browse('Select backup folder');
    if (picked === null) return;
    typed.current = true;
    setBackupPath(picked);
  }

  async function save(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    const data = dataPath.trim();
    const backup = backupPath.trim();
    if (data === '' || backup === '') {
      notify.error('Both paths are required');
      return;
    }
    setBusy(true);
    try {
      try {
        await setConfig(data, backup);
      } catch (err) {
        notify.error(errorMessageOr(err, 'Failed to save paths'), 6000);
        return;
      }
      try {
        await storeReload();
      } catch (err) {
        notify.warn(errorMessageOr(err, 'Could not load DB at new path'));
      }
      notify.success('Storage paths saved');
      onComplete();
    } finally {
      setBusy(false);
    }
  }

  const blank = dataPath.trim() === '' || backupPath.trim() === '';

  return (
    <Modal
      open
      onSubmit={save}
      title={texts.title}
      description={texts.intro}
      width={560}
      testId="storage-paths-screen"
      onCancel={() => cancellable && !busy && onCancel?.()}
      footer={
        <>
          {cancellable && (
            <Button variant="secondary" disabled={busy} onClick={onCancel}>
              Cancel
            </Button>
          )}
          <Button type="submit" variant="primary" busy={busy} busyLabel="Saving…" disabled={blank}>
            {texts.save}
          </Button>
        </>
      }
    >
      <div className="rv-paths">
        <Field label="Data Folder" note="(contains db.json)">
          {(control) => (
            <div className="rv-paths__row">
              <TextInput
                {...control}
                className="rv-input--mono"
                placeholder="C:\Roomvale\data"
                spellCheck={false}
                autoComplete="off"
                value={dataPath}
                onChange={(event) => {
                  typed.current = true;
                  setDataPath(event.target.value);
                }}
              />
              <Button icon={<FolderOpen />} disabled={busy} onClick={browseData} aria-label="Browse for data folder">
                Browse
              </Button>
            </div>
          )}
        </Field>
        <Field label="Backup Folder" note="(last 10 snapshots)">
          {(control) => (
            <div className="rv-paths__row">
              <TextInput
                {...control}
                className="rv-input--mono"
                placeholder="C:\Roomvale\data\backups"
                spellCheck={false}
                autoComplete="off"
                value={backupPath}
                onChange={(event) => {
                  typed.current = true;
                  setBackupPath(event.target.value);
                }}
              />
              <Button icon={<FolderOpen />} disabled={busy} onClick={browseBackup} aria-label="Browse for backup folder">
                Browse
              </Button>
            </div>
          )}
        </Field>
        <div className="rv-paths__tip" role="note">
          <Lightbulb aria-hidden="true" />
          <p>
            <strong>Tip</strong> Use an external drive for the backup folder to protect against disk failure. Paths can be changed later from Admin →
            Storage.
          </p>
        </div>
      </div>
    </Modal>
  );
}
