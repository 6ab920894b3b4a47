import { FolderTree, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { useConfirm } from '../lib/confirm/useConfirm';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button, IconButton } from '../lib/ui/Button';
import { Skeleton } from '../lib/ui/Skeleton';
import { useLoaded } from '../lib/useLoaded';
import { FinanceViewHead } from './FinanceViewHead';
import { ledgerGroupDelete, ledgerGroupsList, type LedgerGroupRow } from './accountingCommands';
import { GroupDialog } from './GroupDialog';

/** The ledger groups, one card each, with how many ledgers each holds. */
export function MasterSettingsView({ canEdit, onBack }: { canEdit: boolean; onBack(): void }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [groups, load] = useLoaded<LedgerGroupRow[]>(() => ledgerGroupsList(), [], 'Could not read the ledger groups: ');
  const [creating, setCreating] = useState(false);

  async function remove(group: LedgerGroupRow) {
    if (group.deleteRefusal) {
      notify.error(group.deleteRefusal);
      return;
    }
    const yes = await confirm({
      title: 'Delete Group',
      message: 'Are you sure? This group will be permanently removed.',
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    try {
      await ledgerGroupDelete(group.id);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not delete the group'));
    }
    await load();
  }

  return (
    <section className="rv-finance-view" aria-labelledby="rv-masters-title" data-testid="master-settings-view">
      <FinanceViewHead title="Ledger Groups & Rules" purpose="Accounting Hierarchy Control" titleId="rv-masters-title" onBack={onBack}>
        {canEdit && (
          <Button variant="primary" icon={<Plus />} className="rv-finance-view__action" onClick={() => setCreating(true)}>
            Create New Group
          </Button>
        )}
      </FinanceViewHead>
      <ul className="rv-group-cards" aria-label="Ledger groups">
        {groups === null &&
          [0, 1, 2].map((n) => (
            <li key={n} className="rv-group-card">
              <Skeleton height={48} />
            </li>
          ))}
        {groups?.map((group) => (
          <li key={group.id} className="rv-group-card">
            <div className="rv-group-card__top">
              <span className="rv-group-card__icon" aria-hidden="true">
                <FolderTree />
              </span>
              <span className="rv-group-card__name">{group.name}</span>
              {canEdit && <IconButton label={`Delete ${group.name}`} icon={<Trash2 />} onClick={() => void remove(group)} />}
            </div>
            <span className={`rv-nature rv-nature--${group.nature.toLowerCase()}`}>{group.nature}</span>
            <span className="rv-group-card__count">{`${group.ledgerCount} Ledgers Linked`}</span>
          </li>
        ))}
      </ul>
      {creating && (
        <GroupDialog
          onCancel={() => setCreating(false)}
          onSaved={() => {
            setCreating(false);
            void load();
          }}
        />
      )}
    </section>
  );
}
