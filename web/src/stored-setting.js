// A setting of the page kept in the browser's storage: it holds for the next visit and follows
// across the open tabs of the site (each other tab gets a storage event and calls onChange).
export class StoredSetting {
  #key;
  #fallback;
  #value;
  #listeners = [];

  constructor(key, fallback) {
    this.#key = key;
    this.#fallback = fallback;
    this.#value = fallback;
    try {
      this.#value = localStorage.getItem(key) ?? fallback;
    } catch {
      // Storage may be off (privacy settings, some file:// pages): the setting lasts the visit.
    }
    window.addEventListener('storage', (event) => {
      if (event.key !== this.#key && event.key !== null) return;
      this.#value = event.newValue ?? this.#fallback;
      for (const listener of this.#listeners) listener(this.#value);
    });
  }

  get value() {
    return this.#value;
  }

  set value(value) {
    this.#value = value;
    try {
      localStorage.setItem(this.#key, value);
    } catch {
      // as above
    }
  }

  // Called when another tab changes the setting.
  onChange(listener) {
    this.#listeners.push(listener);
  }
}
