// Typed wrappers for the front-office commands: the catalogue, the Reception
// grid and the guest directory. Every rule lives in the core; these only carry.

import { invoke } from '../lib/bridge';

export type RoomStatus = 'available' | 'occupied' | 'cleaning' | 'maintenance';
export const ROOM_STATUSES: RoomStatus[] = ['available', 'occupied', 'cleaning', 'maintenance'];

export interface EmptyText {
  title: string;
  text: string;
}

export interface RoomCard {
  id: string;
  number: string;
  floor: string;
  typeId: string;
  typeName: string;
  status: string;
  maintenanceNote?: string;
  bookingId: string | null;
  click: 'register' | 'update' | 'housekeeping' | 'repair';
  repair?: { title: string; message: string };
}

export interface ReceptionGrid {
  rooms: RoomCard[];
  floors: string[];
  empty: EmptyText | null;
}

export interface GridFilter {
  status: 'all' | RoomStatus;
  floor: string;
  search: string;
}

export function receptionGrid(filter: GridFilter): Promise<ReceptionGrid> {
  return invoke<ReceptionGrid>('reception_grid', { ...filter });
}

export function applyHousekeeping(roomId: string, note: string): Promise<RoomCard> {
  return invoke<RoomCard>('room_housekeeping_apply', { roomId, note });
}

export function repairStuckRoom(roomId: string): Promise<{ notice: string }> {
  return invoke<{ notice: string }>('room_stuck_repair', { roomId });
}

// ---- catalogue (admin console) -----------------------------------------

export type CatalogueTab = 'types' | 'floors' | 'rooms' | 'addons';
export type CatalogueRecord = Record<string, unknown> & { id: string };

export interface Catalogue {
  roomTypes: CatalogueRecord[];
  floors: CatalogueRecord[];
  rooms: CatalogueRecord[];
  addons: CatalogueRecord[];
  services: CatalogueRecord[];
}

export function catalogueGet(): Promise<Catalogue> {
  return invoke<Catalogue>('catalogue_get');
}

export interface CatalogueQuery {
  search?: string;
  floor?: string;
  typeId?: string;
  status?: string;
  category?: string;
  order?: 'newest' | 'oldest' | 'order';
  sortColumn?: string;
  sortDirection?: 'asc' | 'desc';
}

export type CatalogueRow = Record<string, string | number>;

export interface CatalogueTable {
  rows: CatalogueRow[];
  categories: string[];
  emptyText: string | null;
}

export function catalogueTable(tab: CatalogueTab, query: CatalogueQuery): Promise<CatalogueTable> {
  const args: Record<string, unknown> = { tab };
  for (const [key, value] of Object.entries(query)) if (value !== undefined && value !== '') args[key] = value;
  return invoke<CatalogueTable>('catalogue_table', args);
}

export function catalogueSave(tab: CatalogueTab, record: Record<string, unknown>): Promise<CatalogueRecord> {
  return invoke<CatalogueRecord>('catalogue_save', { tab, record });
}

export function catalogueDelete(tab: CatalogueTab, id: string, passkey: string): Promise<null> {
  return invoke<null>('catalogue_delete', { tab, id, passkey });
}

// ---- guest directory -----------------------------------------------------

export type GuestSort = 'visits_desc' | 'visits_asc' | 'recent' | 'name_asc' | 'name_desc';

export interface GuestRow {
  id: string;
  name: string;
  phone: string;
  initial: string;
  visits: number;
}

export interface GuestList {
  count: number;
  guests: GuestRow[];
  empty: EmptyText | null;
}

export interface Guest {
  id: string;
  name?: string;
  phone?: string;
  email?: string;
  vehicleNo?: string;
  address?: string;
  pincode?: string;
  idProofType?: string;
  idProofNo?: string;
  [field: string]: unknown;
}

export interface GuestStay {
  session: number;
  bookingId: string;
  status: string;
  badge: string;
  dates: string;
  rooms: string;
  times: string;
}

export interface GuestDetail {
  guest: Guest;
  visits: number;
  stays: GuestStay[];
  deleteQuestion: { title: string; message: string };
}

export interface GuestForm {
  name: string;
  phone: string;
  email: string;
  vehicleNo: string;
  address: string;
  pincode: string;
  idProofType: string;
  idProofNo: string;
}

export function guestsList(search: string, sort: GuestSort): Promise<GuestList> {
  return invoke<GuestList>('guests_list', { search, sort });
}

export function guestDetail(id: string): Promise<GuestDetail> {
  return invoke<GuestDetail>('guest_detail', { id });
}

export function guestUpdate(id: string, form: GuestForm): Promise<Guest> {
  return invoke<Guest>('guest_update', { id, ...form });
}

export function guestDelete(id: string): Promise<{ orphanedBookings: number; notice: string }> {
  return invoke<{ orphanedBookings: number; notice: string }>('guest_delete', { id });
}

/** The guest list as export rows: column name → value. */
export interface GuestExportRows {
  rows: Record<string, string | number>[];
}

export function guestsExportRows(search: string, sort: GuestSort): Promise<GuestExportRows> {
  return invoke<GuestExportRows>('guests_export_rows', { search, sort });
}

export interface StayInvoice {
  /** A document description for document_prepare. */
  description: Record<string, unknown>;
  share: { kind: string; total: number; paymentMode: string };
}

export function guestStayInvoice(bookingId: string, purpose: 'view' | 'print'): Promise<StayInvoice> {
  return invoke<StayInvoice>('guest_stay_invoice', { bookingId, purpose });
}

export function catalogueStockChoices(): Promise<{ id: string; label: string }[]> {
  return invoke<{ id: string; label: string }[]>('catalogue_stock_choices');
}

/** A booking id as the core words it for a serial (and moment, and hotel name). */
export function bookingIdFormat(serial: number, at?: string, hotelName?: string): Promise<string> {
  return invoke<string>('booking_id_format', { serial, ...(at === undefined ? {} : { at }), ...(hotelName === undefined ? {} : { hotelName }) });
}

/** The stored booking's id in today's form. */
export function bookingIdNormalise(booking: Record<string, unknown>): Promise<string> {
  return invoke<string>('booking_id_normalise', { booking });
}

/** What the next draw of a booking number would answer. */
export function bookingNumberPreview(): Promise<{ serial: number; number: string }> {
  return invoke<{ serial: number; number: string }>('booking_number_preview');
}

/** Rooms of one type still free on each night of the chart; below 0 is overbooked. */
export interface AvailabilityType {
  roomTypeId: string;
  name: string;
  rooms: number;
  free: number[];
}

export interface AvailabilityChart {
  /** "yyyy-MM-dd", one per night. */
  dates: string[];
  types: AvailabilityType[];
}

export const availabilityChart = (from: string, days = 14) => invoke<AvailabilityChart>('availability_chart', { from, days });
