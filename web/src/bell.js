// The bell: a short tone through Web Audio and a flash of the screen's frame. Browsers allow
// sound only after a user gesture, so the audio context is made on the first key or click.
// Muting is kept for the next visit and follows across the site's open tabs.
import { StoredSetting } from './stored-setting.js';

export class Bell {
  #context = null;
  #muted = new StoredSetting('numdemo.muted', '0');

  get muted() {
    return this.#muted.value === '1';
  }

  set muted(value) {
    this.#muted.value = value ? '1' : '0';
  }

  // Called when another tab mutes or unmutes.
  onMutedChange(listener) {
    this.#muted.onChange((value) => listener(value === '1'));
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
    if (this.muted || !context || context.state !== 'running') return;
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
