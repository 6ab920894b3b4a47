import { useEffect, useState } from 'react';
import { messagingSettingsGet, type MessagingSettings } from './messagingCommands';
import { onMessagingSettingsSaved } from './messagingSettingsSync';

export interface MessagingSettingsState {
  /** null until read (and when reading failed). */
  settings: MessagingSettings | null;
  failed: boolean;
  /** Why reading failed, for views that report it. */
  error?: unknown;
}

/** The messaging settings, kept current whenever they are saved, in this window or another. */
export function useMessagingSettings(): MessagingSettingsState {
  const [state, setState] = useState<MessagingSettingsState>({ settings: null, failed: false });

  useEffect(() => {
    let live = true;
    let savedMeanwhile = false;
    const stop = onMessagingSettingsSaved((settings) => {
      savedMeanwhile = true;
      setState({ settings, failed: false });
    });
    messagingSettingsGet().then(
      (settings) => live && !savedMeanwhile && setState({ settings, failed: false }),
      (error: unknown) => live && !savedMeanwhile && setState({ settings: null, failed: true, error }),
    );
    return () => {
      live = false;
      stop();
    };
  }, []);

  return state;
}
