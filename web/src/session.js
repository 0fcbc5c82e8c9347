// One run of one program: the host object that the WebAssembly program calls, and what the
// page learns from it (screen, bell, standard output, the end and its exit code).
import { KeyQueue } from './key-queue.js';
import { failureText } from './failure-text.js';
import { keyCodes } from './key-map.js';

export class Session {
  program;
  startKeys;
  running = true; // from the start of loading, so that keys typed meanwhile are kept
  exitCode = null;
  stdout = '';
  bells = 0;
  cursor = { x: 1, y: 1 };
  failure = null; // a text when the program could not be loaded or broke down
  startAddress = ''; // the part of the page's address after # that started it
  hasInput = false; // whether the user has typed into it (leaving it then asks first)

  #keys = new KeyQueue();
  #module = null; // the object handed to the loader; the exports appear on it
  #breakBeforeReady = false;
  #started = false; // the module is compiled and the program runs
  #listener;

  // startKeys: the keys typed at the start (again at a restart); listener: { show(cells, x, y),
  // bell(), waiting() when the program waits for a key, entered() when it reads an Enter (its
  // entry is on the screen then), ended(session) }
  constructor(program, startKeys, listener) {
    this.program = program;
    this.startKeys = startKeys;
    this.#listener = listener;
  }

  async start(factory) {
    const session = this;
    const host = {
      show(cells, x, y) {
        if (!session.running) return;
        session.cursor = { x, y };
        session.#listener.show(cells, x, y);
      },
      scrolledUp() {},
      ringBell() {
        if (!session.running) return;
        session.bells++;
        session.#listener.bell();
      },
      waitKey: () => {
        session.#listener.waiting();
        return this.#keys.wait().then((key) => {
          if (key === keyCodes.enter) session.#listener.entered();
          return key;
        });
      },
      discardKeys: () => this.#keys.discard(),
      writeStdout(text) {
        session.stdout += text;
      },
      end(code) {
        session.#finish(code, null);
      },
    };
    this.#module = {
      host,
      print: (text) => host.writeStdout(`${text}\n`),
      printErr: (text) => console.warn(`${this.program}: ${text}`),
      onAbort: (what) => this.#finish(null, failureText(this.program, what, { started: this.#started })),
    };
    try {
      await factory(this.#module);
      this.#started = true;
      if (this.#breakBeforeReady) this.pressBreak();
    } catch (error) {
      this.#finish(null, failureText(this.program, error, { started: false }));
    }
  }

  // Queues a key for the program; keys after the end go nowhere.
  type(key) {
    if (this.running) this.#keys.push(key);
  }

  pressBreak() {
    if (!this.running) return;
    const pressBreak = this.#module?._numdemo_press_break;
    if (typeof pressBreak !== 'function') {
      this.#breakBeforeReady = true;
      return;
    }
    pressBreak();
    this.#keys.pressBreak();
  }

  #finish(code, failure) {
    if (!this.running) return;
    this.running = false;
    this.exitCode = code;
    this.failure = failure;
    this.#listener.ended(this);
  }
}
