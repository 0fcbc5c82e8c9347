// How the program page presents itself: the dark or the light, high-contrast theme, the key
// bar (on touch screens by itself, elsewhere on demand) and full screen. The theme and the key
// bar are kept for the next visit and follow across the site's open tabs.
import { StoredSetting } from './stored-setting.js';
import { wireTheme } from './theme.js';

const root = document.documentElement;
const element = (id) => document.getElementById(id);

// onLayout(): the room of the screen has changed; done(): a control has done its work.
export function wirePresentation({ onLayout, done }) {
  wireTheme(done);
  wireKeyBarSwitch(onLayout, done);
  wireFullscreen(done);
}

// 'on' and 'off' are the user's choice; without one the key bar follows the pointer: shown
// where the primary pointer is coarse (a finger), hidden for a mouse.
function wireKeyBarSwitch(onLayout, done) {
  const choice = new StoredSetting('numdemo.keybar', 'auto');
  const coarse = window.matchMedia?.('(pointer: coarse)');
  const button = element('keybar-switch');
  const shown = () => choice.value === 'on' || (choice.value !== 'off' && Boolean(coarse?.matches));
  const apply = () => {
    root.classList.toggle('keybar-shown', shown());
    button.setAttribute('aria-pressed', String(shown()));
    onLayout();
  };
  button.addEventListener('click', () => {
    choice.value = shown() ? 'off' : 'on';
    apply();
    done();
  });
  choice.onChange(apply);
  coarse?.addEventListener?.('change', apply);
  apply();
}

// In full screen, Chromium lets the page lock Esc, so that it reaches the program (holding it
// leaves full screen); elsewhere Esc leaves full screen and the key bar's Esc remains.
function wireFullscreen(done) {
  const button = element('fullscreen');
  if (!document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') return;
  button.hidden = false;
  button.addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) {
        await document.exitFullscreen();
      } else {
        await root.requestFullscreen();
        await navigator.keyboard?.lock?.(['Escape']);
      }
    } catch {
      // refused (no user gesture, a frame without permission): the page stays as it is
    }
    done();
  });
  document.addEventListener('fullscreenchange', () => {
    button.setAttribute('aria-pressed', String(Boolean(document.fullscreenElement)));
    if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
  });
}
