// The keyboard as the program sees it: key events in the order typed, kept while the program
// computes, and the break key, which answers a wait at once.
export class KeyQueue {
  #keys = [];
  #waiting = null; // the resolve function of the program's pending wait
  #breakPressed = false;

  push(key) {
    if (this.#waiting) {
      const resolve = this.#waiting;
      this.#waiting = null;
      resolve(key);
    } else {
      this.#keys.push(key);
    }
  }

  // Resolves with the next key, or with -1 once the break key has been pressed.
  wait() {
    if (this.#breakPressed) {
      this.#breakPressed = false;
      return Promise.resolve(-1);
    }
    if (this.#keys.length > 0) return Promise.resolve(this.#keys.shift());
    return new Promise((resolve) => {
      this.#waiting = resolve;
    });
  }

  pressBreak() {
    if (this.#waiting) {
      const resolve = this.#waiting;
      this.#waiting = null;
      resolve(-1);
    } else {
      this.#breakPressed = true;
    }
  }

  discard() {
    this.#keys.length = 0;
  }

  get waiting() {
    return this.#waiting !== null;
  }
}
