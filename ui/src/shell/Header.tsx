import { Moon, Sun } from 'lucide-react';
import { IconButton } from '../lib/ui/Button';
import { chooseTheme } from '../lib/theme/storedTheme';
import { useTheme } from '../lib/theme/theme';
import './Header.css';

export function Header({ companyName }: { companyName: string | null }) {
  const theme = useTheme();
  const next = theme === 'dark' ? 'light' : 'dark';
  return (
    <header className="rv-header">
      <div className="rv-header__hotel">
        <p className="rv-header__name">{companyName || 'Silver Oak'}</p>
        <span className="rv-header__divider" aria-hidden="true" />
        <p className="rv-header__title">Hotel Management</p>
      </div>
      <IconButton label={`Switch to ${next} mode`} icon={theme === 'dark' ? <Sun /> : <Moon />} onClick={() => void chooseTheme(next)} />
    </header>
  );
}
