// The 80 × 25 screen: one text node of 25 rows inside <pre id="screen">, so that the page's text
// is the screen's text (selection, copy, innerText) and a screen reader meets one block of
// text, and a blinking underline cursor on top.
import { glyphText } from './code-page-437.js';

export const columns = 80;
export const rows = 25;
const bytesPerCell = 2; // the code page 437 byte, then the attribute

// The screen font's cell: its advance width and its ascent plus descent, in em.
const cellWidthEm = 1233 / 2048;
const cellHeightEm = 2384 / 2048;

export class ScreenView {
  #rows = [];
  #node;
  #shown = new Uint8Array(columns * rows); // the bytes on display, to touch changed rows only
  #cursor;
  #display;

  // display: the element that holds pre#screen and the cursor.
  constructor(display) {
    this.#display = display;
    const screen = display.querySelector('#screen');
    this.#cursor = display.querySelector('#cursor');
    this.#rows = new Array(rows).fill(' '.repeat(columns));
    this.#node = document.createTextNode(this.#rows.join('\n'));
    screen.replaceChildren(this.#node);
    this.#shown.fill(0x20);
    this.moveCursor(1, 1);
  }

  // Shows the model's cells (a view of columns × rows × 2 bytes) and its 1-based cursor.
  show(cells, x, y) {
    let anyChanged = false;
    for (let row = 0; row < rows; row++) {
      const first = row * columns;
      let changed = false;
      for (let column = 0; column < columns; column++) {
        const byte = cells[(first + column) * bytesPerCell];
        if (this.#shown[first + column] !== byte) {
          this.#shown[first + column] = byte;
          changed = true;
        }
      }
      if (changed) {
        this.#rows[row] = this.#rowText(first);
        anyChanged = true;
      }
    }
    if (anyChanged) this.#node.data = this.#rows.join('\n');
    this.moveCursor(x, y);
  }

  #rowText(first) {
    let text = '';
    for (let column = 0; column < columns; column++) text += glyphText[this.#shown[first + column]];
    return text;
  }

  // The cursor and the input field under it follow the 1-based position.
  moveCursor(x, y) {
    this.#display.style.setProperty('--x', String(x - 1));
    this.#display.style.setProperty('--y', String(y - 1));
  }

  clear() {
    this.show(new Uint8Array(columns * rows * bytesPerCell).fill(0x20), 1, 1);
  }

  showCursor(visible) {
    this.#cursor.hidden = !visible;
  }

  // Sizes the screen to fit width × height CSS pixels. Browsers may round a glyph's advance at
  // some sizes; a letter spacing of the difference keeps the text on the grid of cells that the
  // cursor and the screen's edge use. The row height is whole device pixels, so that the box
  // lines join without a seam.
  fit(width, height, pixelRatio) {
    const edge = 1; // half a cell of black edge each side, in em
    const byWidth = width / (columns * cellWidthEm + edge);
    const byHeight = height / (rows * cellHeightEm + edge);
    const largest = Math.max(4, Math.min(byWidth, byHeight));
    const cellHeight = Math.max(1, Math.floor(largest * cellHeightEm * pixelRatio)) / pixelRatio;
    const fontSize = cellHeight / cellHeightEm;
    const cellWidth = fontSize * cellWidthEm;
    const style = this.#display.style;
    style.setProperty('--font-size', `${fontSize}px`);
    style.setProperty('--cell-width', `${cellWidth}px`);
    style.setProperty('--cell-height', `${cellHeight}px`);
    style.setProperty('--letter-spacing', '0px');
    const range = document.createRange();
    range.selectNodeContents(this.#node);
    const textWidth = range.getBoundingClientRect().width;
    if (textWidth > 0) style.setProperty('--letter-spacing', `${cellWidth - textWidth / columns}px`);
  }

  // The 25 rows as text, each of 80 characters.
  text() {
    return [...this.#rows];
  }

  // A short flash of the frame for the bell.
  flash() {
    this.#display.animate?.(
      [{ borderColor: 'var(--bell)', boxShadow: '0 0 1.2em var(--bell)' }, {}],
      { duration: 220, easing: 'ease-out' },
    );
  }
}
