// German words for a program that could not start or broke down. A missing file and a module
// the browser cannot compile say so in German alone; anything else adds the browser's own
// message, for whoever looks into it.
const unreachable = /fetch|NetworkError|Load failed|network/i;
const notCompiled = /CompileError|LinkError|magic word/;

export function failureText(program, reason, { started }) {
  const detail = String(reason?.message ?? reason ?? '');
  const file = `programs/${program}.wasm`;
  if (reason instanceof TypeError || unreachable.test(detail)) {
    return `Das Programm konnte nicht gestartet werden: Seine Datei ${file} kam nicht an. Besteht die Verbindung zum Server?`;
  }
  if (notCompiled.test(detail)) {
    return `Das Programm konnte nicht gestartet werden: Der Browser konnte ${file} nicht übersetzen; die Datei ist beschädigt oder unvollständig.`;
  }
  return started
    ? `Das Programm ist mit einem inneren Fehler abgebrochen (Meldung des Browsers: ${detail}).`
    : `Das Programm konnte nicht gestartet werden (Meldung des Browsers: ${detail}).`;
}
