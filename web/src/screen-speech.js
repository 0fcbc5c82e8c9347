// What a screen reader hears of the screen: when the program waits for a key, the rows that
// changed since it last waited, read as text (blanks run together, the table's vertical lines
// as pauses, its other lines left out). The echo of typing into an entry is not repeated: the
// screen reader speaks the typed keys itself.

export function spokenRow(row) {
  return row
    .replace(/[│║┃]/g, ',')
    .replace(/[\u2500-\u257f]+/g, ' ')
    .replace(/\s*(,\s*)+/g, ', ')
    .replace(/\s+/g, ' ')
    .replace(/^[\s,]+|[\s,]+$/g, '');
}

// before, after: the rows; cursorBefore, cursorAfter: the 1-based cursors. `before` null: the
// first screen of a program, spoken whole.
export function rowsToSpeak(before, after, cursorBefore, cursorAfter) {
  const changed = [];
  for (const [i, row] of after.entries()) if (!before || before[i] !== row) changed.push(i);
  const typing = before && cursorBefore.y === cursorAfter.y && changed.every((i) => i === cursorAfter.y - 1);
  if (typing) return [];
  return changed.map((i) => spokenRow(after[i])).filter((text) => text !== '');
}
