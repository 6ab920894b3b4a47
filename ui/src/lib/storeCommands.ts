// Typed wrappers for loading the data store and the company identity.

import { invoke } from './bridge';

export interface StoreState {
  readOnly: boolean;
  readOnlyReason: string | null;
}

/** Answered once after the load had to fall back to a backup. */
export interface RecoveryInfo {
  message: string;
}

export interface CompanyDetails {
  name: string;
  phone: string;
  address: string;
  gstn: string;
}

export const storeInitialize = () => invoke<StoreState>('store_initialize');
export const storeReload = () => invoke<StoreState>('store_reload');
export const storeRecoveryInfo = () => invoke<RecoveryInfo | null>('store_recovery_info');

/**
 * Exactly the four texts of a company record, '' for any that is missing or
 * not text, so a stored record with extra or odd fields still loads and saves.
 */
export function companyDetailsOf(value: unknown): CompanyDetails {
  const record = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  const text = (key: keyof CompanyDetails) => (typeof record[key] === 'string' ? record[key] : '');
  return { name: text('name'), phone: text('phone'), address: text('address'), gstn: text('gstn') };
}

export const companyDetailsGet = () => invoke<CompanyDetails | null>('company_details_get');

const COMPANY_CHANGED = 'roomvale:company-details-changed';

/** Tells the open screens (the header, the sign-in card) that the company details changed. */
export function announceCompanyDetails(details: CompanyDetails): void {
  window.dispatchEvent(new CustomEvent<CompanyDetails>(COMPANY_CHANGED, { detail: details }));
}

/** Follows announced company details; returns the unsubscribe function. */
export function onCompanyDetailsChanged(listener: (details: CompanyDetails) => void): () => void {
  const handler = (event: Event) => listener((event as CustomEvent<CompanyDetails>).detail);
  window.addEventListener(COMPANY_CHANGED, handler);
  return () => window.removeEventListener(COMPANY_CHANGED, handler);
}
export const companyIdentitySave = (details: CompanyDetails) => invoke<CompanyDetails>('company_identity_save', { ...companyDetailsOf(details) });
