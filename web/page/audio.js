// The game's sounds, played through WebAudio.

// The silence an MP3 decoder may leave before the sound: LAME's encoder delay and the
// decoder's, 1105 samples at 22.05 kHz. Where it is more, a loop still has no seam (the
// build wraps it), and an effect starts a few milliseconds late.
const MP3_LEAD_IN = 1105 / 22050;

export class Sounds {
  constructor() {
    // Without WebAudio (turned off by the player) the game plays silent.
    this.context = typeof AudioContext === 'function' ? new AudioContext() : null;
    this.voices = [];
    this.unlocked = false;
  }

  decode(bytes) { return this.context.decodeAudioData(bytes); }

  // timing: the source's length and, for a loop, the wrap the build put around it (seconds).
  // MP3 decoders may keep the encoder's silent lead-in; a sound starts after it, and a loop
  // runs over one period of the wrapped stream, so it has no seam.
  add(id, buffer, timing) {
    const gain = this.context.createGain();
    gain.connect(this.context.destination);
    const extra = timing.seconds > 0 ? buffer.duration - timing.seconds - 2 * timing.wrap : 0;
    const start = timing.wrap + (extra > 0.01 ? Math.min(extra, MP3_LEAD_IN) : 0);
    this.voices[id] = {
      buffer,
      gain,
      playing: new Set(),
      start,
      loopEnd: timing.wrap > 0 ? start + timing.seconds : 0
    };
  }

  play(id, looped) {
    const voice = this.voices[id];
    if (!voice) return;
    // Before the first touch or key the context stays suspended: a one-shot started now would
    // only sound later, all of them at once. A loop (the music) waits and starts with it.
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
    return voice !== undefined && voice.playing.size > 0;
  }

  setGain(id, gain, milliseconds) {
    const voice = this.voices[id];
    if (!voice) return;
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
