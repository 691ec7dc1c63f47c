// The game's sounds, played through WebAudio. The audio output opens at the player's first
// touch, click or key, when the browser would let it run anyway: opening it takes a long pause
// on some systems, which a page still starting should not spend. Until then the sounds are
// decoded offline, and the music waits to start with it.

// The silence an MP3 decoder may leave before the sound: LAME's encoder delay and the
// decoder's, 1105 samples at 22.05 kHz. Where it is more, a loop still has no seam (the
// build wraps it), and an effect starts a few milliseconds late.
const MP3_LEAD_IN = 1105 / 22050;

export class Sounds {
  constructor() {
    // Without WebAudio (turned off by the player) the game plays silent.
    this.available = typeof AudioContext === 'function';
    this.context = null;  // the output, once opened
    this.decoder = null;
    this.voices = [];
    this.unlocked = false;
  }

  decode(bytes) {
    if (!this.decoder) {
      this.decoder = typeof OfflineAudioContext === 'function' ?
          new OfflineAudioContext(1, 1, 44100) :
          this.output();
    }
    return this.decoder.decodeAudioData(bytes);
  }

  // The output, opened now if it is not yet: each voice gets its gain there, and the loops
  // asked for meanwhile start.
  output() {
    if (this.context) return this.context;
    this.context = new AudioContext();
    for (let id = 0; id < this.voices.length; ++id) {
      const voice = this.voices[id];
      if (!voice) continue;
      voice.gain = this.context.createGain();
      voice.gain.gain.value = voice.level;
      voice.gain.connect(this.context.destination);
      if (voice.waiting) {
        voice.waiting = false;
        this.play(id, true);
      }
    }
    return this.context;
  }

  // timing: the source's length and, for a loop, the wrap the build put around it (seconds).
  // MP3 decoders may keep the encoder's silent lead-in; a sound starts after it, and a loop
  // runs over one period of the wrapped stream, so it has no seam.
  add(id, buffer, timing) {
    let gain = null;
    if (this.context) {
      gain = this.context.createGain();
      gain.connect(this.context.destination);
    }
    const extra = timing.seconds > 0 ? buffer.duration - timing.seconds - 2 * timing.wrap : 0;
    const start = timing.wrap + (extra > 0.01 ? Math.min(extra, MP3_LEAD_IN) : 0);
    this.voices[id] = {
      buffer,
      gain,
      level: 1,         // the gain asked for before the output opened
      waiting: false,   // a loop asked for before the output opened
      playing: new Set(),
      start,
      loopEnd: timing.wrap > 0 ? start + timing.seconds : 0
    };
  }

  play(id, looped) {
    const voice = this.voices[id];
    if (!voice) return;
    // Before the first touch or key the output stays shut: a one-shot started now would only
    // sound later, all of them at once. A loop (the music) waits and starts with it.
    if (!this.context) {
      if (looped) voice.waiting = true;
      return;
    }
    if (!looped && !this.unlocked && this.context.state !== 'running') return;
    const source = this.context.createBufferSource();
    source.buffer = voice.buffer;
    source.loop = looped;
    if (looped && voice.loopEnd > 0) {
      source.loopStart = voice.start;
      source.loopEnd = voice.loopEnd;
    }
    source.connect(voice.gain);
    source.onended = () => {
      voice.playing.delete(source);
      source.disconnect();
    };
    voice.playing.add(source);
    source.start(0, voice.start);
  }

  isPlaying(id) {
    const voice = this.voices[id];
    return voice !== undefined && (voice.playing.size > 0 || voice.waiting);
  }

  setGain(id, gain, milliseconds) {
    const voice = this.voices[id];
    if (!voice) return;
    if (!voice.gain) {
      voice.level = Math.max(0, gain);
      return;
    }
    const param = voice.gain.gain;
    const now = this.context.currentTime;
    const target = Math.max(0, gain);
    param.cancelScheduledValues(now);
    if (milliseconds > 0) {
      param.setValueAtTime(param.value, now);
      param.linearRampToValueAtTime(target, now + milliseconds / 1000);
    } else {
      param.setValueAtTime(target, now);
    }
  }

  stop(id) {
    const voice = this.voices[id];
    if (!voice) return;
    voice.waiting = false;
    for (const source of voice.playing) {
      source.onended = null;
      source.stop();
      source.disconnect();
    }
    voice.playing.clear();
  }

  stopAll() {
    for (let id = 0; id < this.voices.length; ++id)
      this.stop(id);
  }

  // From a touch, click or key: the browser lets the context run from then on.
  unlock() {
    this.unlocked = true;
    if (this.available) this.output();
    this.resume();
  }

  resume() {
    if (this.context && this.context.state !== 'running' && !document.hidden) {
      this.context.resume().catch(() => {});
    }
  }

  suspend() {
    if (this.context && this.context.state === 'running') this.context.suspend().catch(() => {});
  }
}
