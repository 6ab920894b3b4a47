import { invoke } from '../bridge';

/** Whether `passkey` is the installation's passkey (five wrong ones in a row lock checking for a while). */
export const passkeyCheck = (passkey: string) => invoke<boolean>('passkey_check', { passkey });
/** Whether the "Authorization Lock" is on. */
export const securityLockEnabled = () => invoke<boolean>('security_lock_get');
