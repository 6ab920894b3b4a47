import { useEffect, useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { Card } from '../lib/ui/Card';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { Switch } from '../lib/ui/Switch';
import { restaurantSettingsGet, restaurantSettingsSave, type RestaurantSettings } from './orderCommands';

/** Admin tab "Restaurant": tax, kitchen tickets and the receipt format; each change saves at once. */
export function RestaurantSettingsTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [settings, setSettings] = useState<RestaurantSettings | null>(null);
  const [taxText, setTaxText] = useState('');

  useEffect(() => {
    let live = true;
    restaurantSettingsGet().then(
      (stored) => {
        if (!live) return;
        setSettings(stored);
        setTaxText(String(stored.defaultTaxPercent));
      },
      (err: unknown) => notify.error('Could not load the restaurant settings: ', err),
    );
    return () => {
      live = false;
    };
  }, [notify]);

  async function save(next: RestaurantSettings) {
    try {
      setSettings(await restaurantSettingsSave(next));
    } catch (err) {
      notify.error('Save failed: ', err);
    }
  }

  if (!settings) return <p role="status">Loading…</p>;
  return (
    <Card title="Restaurant Settings" description="Tax · KOT · default formats" className="rv-restaurant-settings">
      <Switch
        label="Tax / GST"
        stateText={settings.taxEnabled ? 'Applied to all bills' : 'Off — prices treated as inclusive'}
        checked={settings.taxEnabled}
        disabled={readOnly}
        onChange={(on) => void save({ ...settings, taxEnabled: on })}
      />
      {settings.taxEnabled && (
        <Field label="Default tax % for new menu items">
          {(control) => (
            <TextInput
              {...control}
              type="number"
              min={0}
              max={100}
              value={taxText}
              disabled={readOnly}
              onChange={(e) => setTaxText(e.target.value)}
              onBlur={() => {
                const typed = Number(taxText);
                void save({ ...settings, defaultTaxPercent: Number.isFinite(typed) && taxText.trim() !== '' ? typed : 0 });
              }}
            />
          )}
        </Field>
      )}
      <Switch
        label="KOT auto-print"
        stateText={settings.kotPrintEnabled ? 'Kitchen ticket pops up after each order' : 'Off — print KOT manually if needed'}
        checked={settings.kotPrintEnabled}
        disabled={readOnly}
        onChange={(on) => void save({ ...settings, kotPrintEnabled: on })}
      />
      <Field label="Default receipt format">
        {(control) => (
          <Select
            {...control}
            value={settings.defaultPrintFormat}
            disabled={readOnly}
            onChange={(e) => void save({ ...settings, defaultPrintFormat: e.target.value as RestaurantSettings['defaultPrintFormat'] })}
          >
            <option value="half_a4">A5 (Half A4)</option>
            <option value="a4">A4 Portrait</option>
            <option value="roll_80mm">80 mm roll (kitchen tickets; bills on A5)</option>
          </Select>
        )}
      </Field>
    </Card>
  );
}
