// The bell: a short tone through Web Audio and a flash of the screen's frame. Browsers allow
// sound only after a user gesture, so the audio context is made on the first key or click.
const storageKey = 'numdemo.muted';

export class Bell {
  #context = null;
  #muted = false;

  constructor() {
    try {
      this.#muted = localStorage.getItem(storageKey) === '1';
    } catch {
      // Storage may be off (privacy settings, some file:// pages): the switch still works.
    }
  }

  get muted() {
    return this.#muted;
  }

  set muted(value) {
    this.#muted = Boolean(value);
    try {
      localStorage.setItem(storageKey, this.#muted ? '1' : '0');
    } catch {
      // as above
    }
  }

  // Call from a user gesture (keydown, pointerdown): makes or resumes the audio context.
  unlock() {
    const AudioContext = window.AudioContext ?? window.webkitAudioContext;
    if (!AudioContext) return;
    if (!this.#context) {
      try {
        this.#context = new AudioContext();
      } catch {
        return;
      }
    }
    if (this.#context.state === 'suspended') this.#context.resume().catch(() => {});
  }

  ring() {
    const context = this.#context;
    if (this.#muted || !context || context.state !== 'running') return;
    const start = context.currentTime;
    const tone = context.createOscillator();
    const volume = context.createGain();
    tone.type = 'square';
    tone.frequency.value = 880;
    volume.gain.setValueAtTime(0.0001, start);
    volume.gain.exponentialRampToValueAtTime(0.12, start + 0.01);
    volume.gain.exponentialRampToValueAtTime(0.0001, start + 0.15);
    tone.connect(volume).connect(context.destination);
    tone.start(start);
    tone.stop(start + 0.16);
  }
}
