// The hotel stock as the core answers it: every figure, level and text is
// worked out there; the screen shows it and collects what is typed.

import { invoke } from '../lib/bridge';

export type ItemType = 'consumable' | 'non_consumable';
export type StockLevel = 'ok' | 'low' | 'out';
export type MovementKind = 'purchase' | 'consume' | 'issue' | 'return' | 'transfer' | 'retire';

export interface StockItem {
  id: string;
  name: string;
  category: string;
  unit: string;
  currentStock: number;
  minThreshold: number;
  lastPrice?: number;
  assetType: string;
  ledgerId: string;
  itemType?: ItemType;
  godownStock: Record<string, number>;
  inUseCount: number;
  [field: string]: unknown;
}

/** A stored item with the figures the screen shows. */
export interface StockItemView extends StockItem {
  inStore: number;
  totalOwned: number;
  value: number;
  low: boolean;
  level: StockLevel;
}

export interface GodownView {
  id: string;
  name: string;
  description: string;
  skus: number;
  qty: number;
  value: number;
}

export interface StockCards {
  totalValuation: number;
  skus: number;
  healthy: number;
  lowOrOut: number;
  godowns: number;
  inUse: number;
  nonConsumableSkus: number;
}

export interface StockOverview {
  cards: StockCards;
  categories: string[];
  items: StockItemView[];
  godowns: GodownView[];
}

export interface OverviewFilter {
  search: string;
  category: string;
  itemType: '' | ItemType;
  level: '' | 'low' | 'out';
}

export interface StockLogView {
  id: string;
  itemId: string;
  type: 'received' | 'taken';
  logType?: string;
  quantity: number;
  description?: string;
  date?: string;
  when: string;
  itemName: string;
  itemCategory: string;
  movement: string;
  qtyText: string;
  godownText: string;
  memo: string;
}

export interface StockLogPage {
  total: number;
  entries: StockLogView[];
}

export interface ItemDetails {
  name: string;
  category: string;
  itemType: ItemType;
  unit: string;
  assetNature: string;
}

export interface NewItem extends ItemDetails {
  openingStock?: number;
  price?: number;
  minThreshold?: number;
  godownId?: string;
  openingDate?: string;
}

export interface Correction {
  newTotal: number;
  price?: number;
  godownId?: string;
  reason?: string;
}

export interface MovementArgs {
  itemId: string;
  kind: MovementKind;
  quantity: number;
  godownId?: string;
  toGodownId?: string;
  price?: number;
  issuedTo?: string;
  note?: string;
  date?: string;
}

export interface BulkRow {
  itemId: string;
  quantity: string;
  price?: string;
}

export const stockOverview = (filter: OverviewFilter) => invoke<StockOverview>('inventory_overview', { ...filter });
export const addItem = (item: NewItem) => invoke<StockItem>('inventory_item_add', { ...item });
export const updateItem = (id: string, details: ItemDetails, minThreshold: number, correction?: Correction) =>
  invoke<StockItem>('inventory_item_update', { id, ...details, minThreshold, ...(correction ? { correction } : {}) });
export const correctionPreview = (id: string, newTotal?: number, price?: number) =>
  invoke<{ current: string; delta: string | null }>('inventory_correction_preview', {
    id,
    ...(newTotal === undefined ? {} : { newTotal }),
    ...(price === undefined ? {} : { price }),
  });
export const deleteItem = (id: string) => invoke<null>('inventory_item_delete', { id });
export const bulkEdit = (ids: string[], category: string, minThreshold: string) =>
  invoke<{ updated: number }>('inventory_bulk_edit', { ids, category, minThreshold });
export const bulkDelete = (ids: string[]) => invoke<{ deleted: number }>('inventory_bulk_delete', { ids });
export const moveStock = (args: MovementArgs) => invoke<unknown>('inventory_move', { ...args });
export const bulkMove = (kind: 'purchase' | 'consume', rows: BulkRow[], godownId: string, date: string, description: string) =>
  invoke<{ updated: number }>('inventory_bulk_move', { kind, rows, godownId, date, description });
export const stockLogs = (from: string, to: string) => invoke<StockLogPage>('inventory_logs_list', { from, to });
export const deleteLog = (id: string, passkey: string) => invoke<null>('inventory_log_delete', { id, passkey });
export const saveGodown = (id: string | null, name: string, description: string) =>
  invoke<GodownView>('godown_save', { ...(id ? { id } : {}), name, description });
export const deleteGodown = (id: string) => invoke<null>('godown_delete', { id });

export const CATEGORY_OPTIONS = [
  { value: 'General', label: 'General' },
  { value: 'Amenities', label: 'Toiletries & Amenities' },
  { value: 'Linen', label: 'Bedding & Linen' },
  { value: 'F&B', label: 'Food & Beverage' },
  { value: 'Cleaning', label: 'Cleaning & Sanitary' },
  { value: 'Electronics', label: 'Electronics & Equipment' },
] as const;
