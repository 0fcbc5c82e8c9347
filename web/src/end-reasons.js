// What an exit code means, in German, for the bar at the end of a program. The codes are the
// programs' own: 0 for a normal end, the run-time errors of the library, 255 for the break key.
const reasons = {
  0: 'Das Programm hat normal geendet.',
  106: 'Laufzeitfehler 106: Die Eingabe war keine ganze Zahl.',
  200: 'Laufzeitfehler 200: Division durch null.',
  205: 'Laufzeitfehler 205: Überlauf, ein Ergebnis war zu groß für den Zahltyp Real6.',
  207: 'Laufzeitfehler 207: Wurzel aus einer negativen Zahl.',
  255: 'Abgebrochen mit der Abbruchtaste (Strg+# oder Strg+\\) oder dem Knopf „Abbrechen“.',
};

export function endReason(exitCode) {
  if (Object.hasOwn(reasons, exitCode)) return reasons[exitCode];
  return exitCode === null ? '' : `Laufzeitfehler ${exitCode}.`;
}
