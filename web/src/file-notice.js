// A page of the site opened from a disk (file://): browsers load no WebAssembly from there, so
// the programs and the charts cannot run. The single file numdemo.html is made for a disk; the
// folder site/ needs a web server.
export const openedFromDisk = () => location.protocol === 'file:';

export const fileNotice =
  'Diese Seite ist direkt von der Festplatte geöffnet (file://); so lädt der Browser ihre ' +
  'Programme nicht. Öffnen Sie stattdessen die Einzeldatei numdemo.html: Sie läuft ohne ' +
  'Server, auch vom USB-Stick. Der Ordner site mit dieser Seite gehört auf einen Webserver, ' +
  'etwa ins Intranet der Schule.';
