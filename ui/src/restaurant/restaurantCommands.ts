// Typed wrappers for the restaurant's stock and menu commands.

import { invoke } from '../lib/bridge';

export interface OrderedEntry {
  id: string;
  name: string;
  sortOrder?: number;
}

export interface StockItem {
  id: string;
  name: string;
  category: string;
  unit: string;
  currentStock: number;
  lastPrice: number;
  minThreshold: number;
  ledgerId?: string;
  isActive: boolean;
  /** At or under its threshold, as the core decides. */
  low: boolean;
}

export type MovementType = 'purchase' | 'consume' | 'adjust';

export interface StockLog {
  id: string;
  itemId: string;
  type: MovementType;
  quantity: number;
  price?: number;
  date: string;
  description: string;
  orderId?: string;
  orderRef?: string;
}

export interface StockView {
  items: StockItem[];
  logs: StockLog[];
  logCount: number;
  categories: OrderedEntry[];
  units: OrderedEntry[];
  activeCount: number;
  categoryCounts: Record<string, number>;
  unitCounts: Record<string, number>;
}

export interface RecipeRow {
  inventoryItemId: string;
  qty: number;
}

export interface MenuItem {
  id: string;
  name: string;
  category: string;
  price: number;
  taxPercent?: number;
  inventoryItemId?: string;
  recipe?: RecipeRow[];
  isActive?: boolean;
  /** "Recipe (2)", "1:1 link" or "—". */
  stockLink: string;
}

export interface MenuView {
  items: MenuItem[];
  categories: OrderedEntry[];
  effectiveCategories: string[];
  defaultTaxPercent: number;
  activeCount: number;
  removedCount: number;
  categoryCounts: Record<string, number>;
}

/** A number field's value: null when blank. */
export type Figure = number | null;

export interface StockItemForm {
  id: string;
  name: string;
  category: string;
  unit: string;
  lastPrice: Figure;
  minThreshold: Figure;
  openingStock: Figure;
}

export interface MenuItemForm {
  id: string;
  name: string;
  category: string;
  price: Figure;
  taxPercent: Figure;
  linkMode: 'simple' | 'recipe';
  inventoryItemId: string;
  recipe: RecipeRow[];
}

export const stockList = () => invoke<StockView>('restaurant_stock_list');
export const stockSave = (form: StockItemForm) => invoke<StockItem>('restaurant_stock_save', { ...form });
export const stockDisable = (id: string) => invoke<StockItem>('restaurant_stock_disable', { id });
export const stockMove = (id: string, type: MovementType, quantity: number, price: Figure, note: string) =>
  invoke<StockItem>('restaurant_stock_move', { id, type, quantity, price, note });

export const menuList = () => invoke<MenuView>('menu_list');
export const menuItemSave = (form: MenuItemForm) => invoke<MenuItem>('menu_item_save', { ...form });
export const menuItemSetActive = (id: string, active: boolean) => invoke<MenuItem>('menu_item_set_active', { id, active });

/** The commands behind one list of names: add, rename, delete and move one step. */
export interface NameListCommands {
  add(name: string): Promise<unknown>;
  rename(id: string, name: string): Promise<unknown>;
  remove(id: string): Promise<unknown>;
  move(id: string, direction: 'up' | 'down'): Promise<unknown>;
}

export const menuCategoryCommands: NameListCommands = {
  add: (name) => invoke('menu_category_add', { name }),
  rename: (id, name) => invoke('menu_category_rename', { id, name }),
  remove: (id) => invoke('menu_category_delete', { id }),
  move: (id, direction) => invoke('menu_category_move', { id, direction }),
};

export const stockCategoryCommands: NameListCommands = {
  add: (name) => invoke('restaurant_stock_category_add', { name }),
  rename: (id, name) => invoke('restaurant_stock_category_rename', { id, name }),
  remove: (id) => invoke('restaurant_stock_category_delete', { id }),
  move: (id, direction) => invoke('restaurant_stock_category_move', { id, direction }),
};

export const stockUnitCommands: NameListCommands = {
  add: (name) => invoke('restaurant_stock_unit_add', { name }),
  rename: (id, name) => invoke('restaurant_stock_unit_rename', { id, name }),
  remove: (id) => invoke('restaurant_stock_unit_delete', { id }),
  move: (id, direction) => invoke('restaurant_stock_unit_move', { id, direction }),
};

/** The kitchen stock a set of order lines needs: {stock id: quantity}. */
export function menuStockRequirement(lines: { menuItemId: string; qty: number }[]): Promise<Record<string, number>> {
  return invoke<Record<string, number>>('menu_stock_requirement', { lines });
}
