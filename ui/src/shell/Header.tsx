import { Moon, Sun } from 'lucide-react';
import { IconButton } from '../lib/ui/Button';
import { setTheme, useTheme } from '../lib/theme/theme';
import './Header.css';

export function Header() {
  const theme = useTheme();
  const next = theme === 'dark' ? 'light' : 'dark';
  return (
    <header className="rv-header">
      <p className="rv-header__title">Hotel Management</p>
      <IconButton
        label={`Switch to ${next} mode`}
        icon={theme === 'dark' ? <Sun /> : <Moon />}
        onClick={() => setTheme(next)}
      />
    </header>
  );
}
