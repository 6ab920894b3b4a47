import { ArrowDown, ArrowUp, ChevronsUpDown, Pencil, Plus, Search, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { ExportButton } from '../../documents/ExportButton';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { PasskeyDialog } from '../../lib/passkey/PasskeyDialog';
import { Button, IconButton } from '../../lib/ui/Button';
import { Select, TextInput } from '../../lib/ui/Input';
import { Table } from '../../lib/ui/Table';
import { exportRows, nextSort, type CatalogueTabInfo, type SortState } from './catalogueColumns';
import { CatalogueForm } from './CatalogueForm';
import {
  catalogueDelete,
  catalogueGet,
  catalogueTable,
  type Catalogue,
  type CatalogueQuery,
  type CatalogueRecord,
  type CatalogueTable,
} from '../frontofficeCommands';
import './CatalogueTabPanel.css';

type Order = NonNullable<CatalogueQuery['order']>;

const ROOM_STATUS_FILTERS = [
  { value: '', label: 'Any Status' },
  { value: 'available', label: 'Available' },
  { value: 'occupied', label: 'Occupied' },
  { value: 'cleaning', label: 'Cleaning' },
];

/** One catalogue tab of the admin console: table, search, filters, sorts, exports, form and delete. */
export function CatalogueTabPanel({ info, readOnly }: { info: CatalogueTabInfo; readOnly: boolean }) {
  const notify = useNotices();
  const [search, setSearch] = useState('');
  const [floor, setFloor] = useState('');
  const [typeId, setTypeId] = useState('');
  const [status, setStatus] = useState('');
  const [category, setCategory] = useState('');
  const [order, setOrder] = useState<Order>('newest');
  const [sort, setSort] = useState<SortState>(null);
  const [table, setTable] = useState<CatalogueTable | null>(null);
  const [catalogue, setCatalogue] = useState<Catalogue | null>(null);
  const [editing, setEditing] = useState<CatalogueRecord | 'new' | null>(null);
  const [deleting, setDeleting] = useState<string | null>(null);

  const load = useCallback(() => {
    const query: CatalogueQuery = { search, floor, typeId, status, category, order };
    if (order === 'order' && sort) Object.assign(query, { sortColumn: sort.column, sortDirection: sort.direction });
    return Promise.all([catalogueTable(info.tab, query), catalogueGet()]).then(
      ([rows, all]) => {
        setTable(rows);
        setCatalogue(all);
      },
      (err: unknown) => {
        notify.error('Could not load the catalogue: ', err);
      },
    );
  }, [category, floor, info.tab, notify, order, search, sort, status, typeId]);

  useEffect(() => {
    void load();
  }, [load]);

  function recordOf(id: string): CatalogueRecord | null {
    if (!catalogue) return null;
    const list = { types: catalogue.roomTypes, floors: catalogue.floors, rooms: catalogue.rooms, addons: catalogue.addons }[info.tab];
    return list.find((r) => r.id === id) ?? null;
  }

  async function remove(passkey: string) {
    if (!deleting) return;
    try {
      await catalogueDelete(info.tab, deleting, passkey);
      setDeleting(null);
      notify.success('Record deleted');
      await load();
    } catch (err) {
      // The core's refusal of a wrong passkey reads on its own.
      warnOrError(notify, err, '');
    }
  }

  const rows = table?.rows ?? [];
  return (
    <div className="rv-catalogue" data-testid={`catalogue-${info.tab}`}>
      <div className="rv-catalogue__bar">
        <label className="rv-catalogue__search">
          <Search aria-hidden="true" />
          <TextInput aria-label="Search records" placeholder="Search records..." value={search} onChange={(e) => setSearch(e.target.value)} />
        </label>
        {info.tab === 'rooms' && catalogue && (
          <>
            <Select aria-label="Floor filter" value={floor} onChange={(e) => setFloor(e.target.value)}>
              <option value="">Floors</option>
              {catalogue.floors.map((f) => (
                <option key={f.id} value={String(f.name ?? '')}>
                  {String(f.name ?? '')}
                </option>
              ))}
            </Select>
            <Select aria-label="Type filter" value={typeId} onChange={(e) => setTypeId(e.target.value)}>
              <option value="">Types</option>
              {catalogue.roomTypes.map((t) => (
                <option key={t.id} value={t.id}>
                  {String(t.name ?? '')}
                </option>
              ))}
            </Select>
            <Select aria-label="Status filter" value={status} onChange={(e) => setStatus(e.target.value)}>
              {ROOM_STATUS_FILTERS.map((s) => (
                <option key={s.value} value={s.value}>
                  {s.label}
                </option>
              ))}
            </Select>
          </>
        )}
        {info.tab === 'addons' && (
          <Select aria-label="Category filter" value={category} onChange={(e) => setCategory(e.target.value)}>
            <option value="">All Categories</option>
            {table?.categories.map((c) => (
              <option key={c} value={c}>
                {c}
              </option>
            ))}
          </Select>
        )}
        <Select aria-label="Order" value={order} onChange={(e) => setOrder(e.target.value as Order)}>
          <option value="order">Order</option>
          <option value="newest">Newest</option>
          <option value="oldest">Oldest</option>
        </Select>
        <div className="rv-catalogue__actions">
          <ExportButton format="csv" size="sm" rows={() => exportRows(info, rows)} baseName={`Admin_${info.tab}`}>
            CSV
          </ExportButton>
          <ExportButton
            format="pdf"
            size="sm"
            rows={() => exportRows(info, rows)}
            baseName={`Admin_${info.tab}`}
            title={`Admin ${info.tab.toUpperCase()}`}
          >
            PDF
          </ExportButton>
          {!readOnly && (
            <Button size="sm" variant="primary" icon={<Plus />} onClick={() => setEditing('new')}>
              Add
            </Button>
          )}
        </div>
      </div>

      <Table label={info.label}>
        <thead>
          <tr>
            {info.columns.map((column) => {
              const direction = order === 'order' && sort && sort.column === column.sort ? sort.direction : null;
              return (
                <th
                  key={column.key}
                  scope="col"
                  className={column.numeric ? 'num' : undefined}
                  aria-sort={direction === 'asc' ? 'ascending' : direction === 'desc' ? 'descending' : 'none'}
                >
                  <button type="button" className="rv-catalogue__sort" onClick={() => column.sort && setSort((s) => nextSort(s, column.sort!))}>
                    {column.label}
                    <span aria-hidden="true">{direction === 'asc' ? <ArrowUp /> : direction === 'desc' ? <ArrowDown /> : <ChevronsUpDown />}</span>
                  </button>
                </th>
              );
            })}
            <th scope="col">Management</th>
          </tr>
        </thead>
        <tbody>
          {table && rows.length === 0 && (
            <tr>
              <td colSpan={info.columns.length + 1} className="rv-catalogue__empty">
                {table.emptyText}
              </td>
            </tr>
          )}
          {rows.map((row) => (
            <tr key={String(row.id)} data-testid="catalogue-row">
              {info.columns.map((column) => (
                <td key={column.key} className={column.numeric ? 'num' : undefined}>
                  {row[column.key]}
                </td>
              ))}
              <td className="rv-catalogue__manage">
                {!readOnly && (
                  <>
                    <IconButton label="Edit" icon={<Pencil />} onClick={() => setEditing(recordOf(String(row.id)))} />
                    <IconButton label="Delete" icon={<Trash2 />} onClick={() => setDeleting(String(row.id))} />
                  </>
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </Table>

      {editing && catalogue && (
        <CatalogueForm
          tab={info.tab}
          record={editing === 'new' ? null : editing}
          catalogue={catalogue}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            notify.success('Record saved');
            void load();
          }}
        />
      )}
      {deleting && (
        <PasskeyDialog
          title="Security Clearance"
          subtitle="Deletion action"
          confirmLabel="Confirm Delete"
          onConfirm={remove}
          onCancel={() => setDeleting(null)}
        />
      )}
    </div>
  );
}
