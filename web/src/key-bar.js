// The key bar for touch screens: buttons for the keys an on-screen keyboard lacks (Esc, Enter,
// the Backspace key, Ctrl-D, Ctrl-F) and the answers j and n, each sending the key event of its
// key, and the break.
import { keyCodes } from './key-map.js';

const keysByName = {
  escape: keyCodes.escape,
  enter: keyCodes.enter,
  backspace: keyCodes.backspace,
  'ctrl-d': 4,
  'ctrl-f': 6,
  j: 0x6a,
  n: 0x6e,
};

// bar: the element with the buttons (data-key="name" or data-break); actions: { type(key),
// pressBreak() }.
export function wireKeyBar(bar, actions) {
  for (const button of bar.querySelectorAll('button')) {
    const name = button.dataset.key;
    if (name !== undefined && !Object.hasOwn(keysByName, name)) throw new Error(`no key ${name}`);
    // A tap must leave the focus where it is: in the input field, the on-screen keyboard stays.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', (event) => {
      if (name === undefined) actions.pressBreak();
      else actions.type(keysByName[name]);
      actions.done(event);
    });
  }
}
