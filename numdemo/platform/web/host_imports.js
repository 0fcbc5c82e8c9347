// The imports of the web platform (web_platform.cpp). Each passes one call on to the page's host
// object, which the page hands to the module's factory: create_<program>({ host }).
//
//   host.show(cells, cursorX, cursorY)  after every change: cells is a Uint8Array view into the
//                                       module's memory, 80 * 25 cells of [code page 437 byte,
//                                       attribute], row-major; copy what is needed before
//                                       returning. The cursor counts from 1.
//   host.scrolledUp()                   (optional) the screen moved up by one row before show
//   host.ringBell()                     the bell, in its place among the writes
//   host.waitKey()                      the next key, character | scan code << 8, or -1 for the
//                                       break key; a number, or a promise of one
//   host.discardKeys()                  drop every key typed ahead
//   host.writeStdout(text)              standard output (the run-time error message), a string
//                                       of one character per byte
//   host.end(exitCode)                  the program has ended; nothing of it runs any more
//
// The page presses the break key with module._numdemo_press_break() (and answers a waiting
// waitKey with -1).
//
// The place of a run-time error comes from here too. On the web a call has no return address
// that can be read from memory, so the place is taken from the call stack when the error is
// raised: the code offset, within the .wasm file, of the innermost frame that belongs to the
// program rather than to the library (whose functions are all named numdemo::...). That is the
// program's call that failed, the same for the same build and input; scripts/web-place turns it
// into a source line with the separate DWARF file.
mergeInto(LibraryManager.library, {
  numdemo_host_show: function (cells, cellCount, cursorX, cursorY) {
    Module['host']['show'](HEAPU8.subarray(cells, cells + 2 * cellCount), cursorX, cursorY);
  },

  numdemo_host_scrolled_up: function () {
    var host = Module['host'];
    if (host['scrolledUp']) host['scrolledUp']();
  },

  numdemo_host_ring_bell: function () {
    Module['host']['ringBell']();
  },

  // The next key. A key the page has queued comes back at once; otherwise the program is
  // suspended until the page's promise settles. A break, or a failed wait, gives -1.
  numdemo_host_wait_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var key = Module['host']['waitKey']();
      if (typeof key === 'number') {
        wakeUp(key);
        return;
      }
      Promise.resolve(key).then(
        function (next) { wakeUp(typeof next === 'number' ? next : -1); },
        function () { wakeUp(-1); });
    });
  },

  numdemo_host_discard_keys: function () {
    Module['host']['discardKeys']();
  },

  numdemo_host_write_stdout: function (text, length) {
    var characters = '';
    for (var i = 0; i < length; ++i) characters += String.fromCharCode(HEAPU8[text + i]);
    Module['host']['writeStdout'](characters);
  },

  // The program's last call. It suspends the program and never wakes it, so nothing of the
  // program runs afterwards and no exit exception reaches the page. The page hears of the end
  // once the suspension is complete, so that it may start another program at once.
  numdemo_host_end: function (exitCode) {
    return Asyncify.handleSleep(function () {
      Promise.resolve().then(function () { Module['host']['end'](exitCode); });
    });
  },

  // __builtin_return_address. A return address means nothing on the web; this mark tells
  // RunTimeError to take the place from the call stack if, and when, an error is raised.
  emscripten_return_address__deps: [],
  emscripten_return_address: function (level) {
    return -1;  // place_from_call_stack
  },

  // The place of a run-time error: the code offset of the innermost frame below the library's
  // own frames, read from a stack trace taken now. Emscripten's wrappers for calls made inside
  // a try block (dynCall_*) are passed over as well.
  numdemo_place_from_call_stack: function () {
    var limit = Error.stackTraceLimit;
    Error.stackTraceLimit = 100;
    var lines = new Error().stack.split('\n');
    Error.stackTraceLimit = limit;
    // V8: "    at NAME (URL:wasm-function[N]:0xOFFSET)"; Firefox: "NAME@URL:wasm-function[N]:0xOFFSET".
    // Where the module's name section names the module too (emscripten 3.1.69 writes its file
    // name there), V8 puts it before the function's: "trapezoid_sums.wasm.numdemo::...".
    var frame = /^\s*(?:at )?(.*?)(?: \(|@).*wasm-function\[\d+\]:0x([0-9a-f]+)\)?$/;
    var moduleName = /^[\w.-]*\.wasm\./;
    var inLibrary = false;
    for (var i = 0; i < lines.length; ++i) {
      var match = frame.exec(lines[i]);
      if (!match) continue;
      var name = match[1].replace(moduleName, '');
      if (name.indexOf('numdemo::') === 0) {
        inLibrary = true;
      } else if (inLibrary && name.indexOf('dynCall_') !== 0) {
        return parseInt(match[2], 16);
      }
    }
    return 0;  // no frame of the program found (a module without names)
  },
});
