// The theme of every page: dark, or light with strong contrast, one choice for the whole site
// (the document's data-theme), kept for the next visit and followed across the open tabs. Every
// button of the class theme-switch switches it.
import { StoredSetting } from './stored-setting.js';

const root = document.documentElement;
const themeColors = { dark: '#1b1b1b', light: '#ffffff' };

// done(): a switch has done its work.
export function wireTheme(done = () => {}) {
  const theme = new StoredSetting('numdemo.theme', 'dark');
  const switches = document.querySelectorAll('.theme-switch');
  const apply = () => {
    const light = theme.value === 'light';
    root.dataset.theme = light ? 'light' : 'dark';
    for (const button of switches) button.setAttribute('aria-pressed', String(light));
    document.querySelector('meta[name="theme-color"]')?.setAttribute('content', themeColors[root.dataset.theme]);
  };
  for (const button of switches) {
    button.addEventListener('click', () => {
      theme.value = theme.value === 'light' ? 'dark' : 'light';
      apply();
      done();
    });
  }
  theme.onChange(apply);
  apply();
}
