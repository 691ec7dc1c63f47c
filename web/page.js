// The page's half of Zintra's browser build, bundled into zintra.js ahead of the module. It
// loads the assets the game names, paints what the game draws on a 2D canvas, plays its sounds
// through WebAudio, keeps its files in localStorage, queues input for the module and runs the
// frame loop from requestAnimationFrame.
(function() {
'use strict';

// The page's own check found the browser too old and has said so (index.html).
if (window.zintraUnsupported) return;

const PRESS = 0;
const RELEASE = 1;
const PRESS_ANYWHERE = 2;
const FRAME_MICROSECONDS = 1e6 / 60;
const RECENT_FRAMES = 1024;
const H_ALIGN = ['left', 'center', 'right'];
// Quicksand's ascent and descent per pixel of size, for browsers that do not measure fonts.
const DEFAULT_ASCENT = 1.0;
const DEFAULT_DESCENT = 0.25;
// The silence an MP3 decoder may leave before the sound: LAME's encoder delay and the
// decoder's, 1105 samples at 22.05 kHz. Where it is more, a loop still has no seam (the
// build wraps it), and an effect starts a few milliseconds late.
const MP3_LEAD_IN = 1105 / 22050;
// Turned sprites are drawn from copies a quarter octave apart, a few of them kept per sprite.
const LEVELS_PER_OCTAVE = 4;
const KEPT_LEVELS = 4;
// How often a launch asks for a newer build, and how long it waits between.
const UPDATE_TRIES = 4;
const UPDATE_RETRY_MILLISECONDS = 3000;

const element = (id) => document.getElementById(id);
// The build's hashed file names, written into the page by the build step.
const build = window.zintraBuild || {};
const BUILD_FILES = {
  'zintra.wasm': build.wasm || 'zintra.wasm',
  'manifest.txt': build.manifest || 'manifest.txt',
  'deployment.ini': build.deployment || 'deployment.ini',
};
Module.locateFile = (path, prefix) => BUILD_FILES[path] || prefix + path;

class Problem {
  constructor(box) {
    this.box = box;
    this.text = null;
  }

  // Shows the first problem only: later ones usually follow from it.
  show(text) {
    if (this.text !== null) return;
    this.text = text;
    window.zintraProblem = text;
    console.error('zintra: ' + text);
    this.box.textContent = 'Zintra could not run.\n' + text;
    this.box.hidden = false;
  }
}

// A file that did not arrive whole, named in the message.
class FileError extends Error {
  constructor(file, what) { super(file + ': ' + what); }
}

function fetchFile(file) {
  return fetch(file).then(
      (response) => {
        if (response.status === 404) throw new FileError(file, 'is missing (HTTP 404)');
        if (!response.ok) throw new FileError(file, 'the server answered HTTP ' + response.status);
        return response;
      },
      () => {
        throw new FileError(file, 'could not be fetched');
      });
}

function fetchText(file) { return fetchFile(file).then((response) => response.text()); }

// The file's bytes, all of them: fewer than the size the build wrote means a cut download.
// onProgress(fraction) as they arrive.
function download(file, size, onProgress) {
  return fetchFile(file).then(async (response) => {
    const bytes = new Uint8Array(size);
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      if (received + value.length > size) break;
      bytes.set(value, received);
      received += value.length;
      onProgress(received / size);
    }
    if (received !== size) {
      reader.cancel().catch(() => {});
      throw new FileError(file, 'is damaged (not the ' + size + ' bytes the build wrote)');
    }
    return bytes;
  });
}

// The build's sprites, fonts and sounds, in one pack: a phone's browser opens a few connections
// at a time, and a request per file left a first visit waiting mostly on round trips. The build
// names the pack, its size and where each file lies in it; a file it does not hold is fetched.
class AssetPack {
  constructor(pack, onProgress) {
    this.files = pack ? pack.files : {};
    this.bytes = pack ? download(pack.file, pack.size, onProgress) : null;
    // Until the game asks for its files, a failed download has no one to tell.
    if (this.bytes) this.bytes.catch(() => {});
  }

  fetch(file) {
    const at = this.files[file];
    if (!at) return fetchFile(file);
    return this.bytes.then((bytes) => new Response(bytes.subarray(at[0], at[0] + at[1])));
  }

  fetchBytes(file) { return this.fetch(file).then((response) => response.arrayBuffer()); }
}

// Keeps the message of a file that did not arrive (the asset's own or its pack's), so a missing
// file is not called damaged.
function explain(file, what) {
  return (error) => {
    if (error instanceof FileError) throw error;
    throw new Error(file + ': ' + what);
  };
}

// The canvas fills the page's portrait game area; its backing store is that area in device
// pixels, which is the display the game is told.
class Surface {
  constructor(canvas) {
    this.canvas = canvas;
    this.width = 1;
    this.height = 1;
    this.measure();
    this.watch();
  }

  measure() {
    const rect = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    this.width = Math.max(1, Math.round(rect.width * ratio));
    this.height = Math.max(1, Math.round(rect.height * ratio));
  }

  watch() {
    const measure = () => this.measure();
    window.addEventListener('resize', measure);
    window.addEventListener('orientationchange', measure);
    if (typeof ResizeObserver !== 'function') return;
    // Where the browser reports exact device pixels, they settle how a fractional size rounds.
    // Under an emulated pixel ratio Chromium reports CSS pixels there, so they are taken only
    // when they agree with the ratio.
    const observer = new ResizeObserver((entries) => {
      this.measure();
      const box = entries[0].devicePixelContentBoxSize;
      if (!box || !box[0]) return;
      const width = box[0].inlineSize;
      const height = box[0].blockSize;
      if (Math.abs(width - this.width) <= 1 && Math.abs(height - this.height) <= 1) {
        this.width = Math.max(1, width);
        this.height = Math.max(1, height);
      }
    });
    try {
      observer.observe(this.canvas, {box: 'device-pixel-content-box'});
    } catch (unsupported) {
      observer.observe(this.canvas);
    }
  }

  // Before each frame: a resize clears the canvas, so it is done only when the size changed.
  apply() {
    if (this.canvas.width !== this.width) this.canvas.width = this.width;
    if (this.canvas.height !== this.height) this.canvas.height = this.height;
  }

  // A pointer event's position in device pixels.
  pointer(event) {
    const rect = this.canvas.getBoundingClientRect();
    const sx = rect.width > 0 ? this.canvas.width / rect.width : 1;
    const sy = rect.height > 0 ? this.canvas.height / rect.height : 1;
    return [(event.clientX - rect.left) * sx, (event.clientY - rect.top) * sy];
  }
}

// The colour of an image whose every pixel is the same opaque colour, else null. Only small
// images are looked at: a large one is never a plain fill.
function solidColour(image) {
  if (image.width * image.height > 4096) return null;
  const probe = document.createElement('canvas');
  probe.width = image.width;
  probe.height = image.height;
  const ctx = probe.getContext('2d', {willReadFrequently: true});
  ctx.drawImage(image, 0, 0);
  const data = ctx.getImageData(0, 0, image.width, image.height).data;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] !== 255 || data[i] !== data[0] || data[i + 1] !== data[1] ||
        data[i + 2] !== data[2]) {
      return null;
    }
  }
  return 'rgb(' + data[0] + ',' + data[1] + ',' + data[2] + ')';
}

// The whole world pixels that hold the inked box of an image (image pixels, [x, y, width,
// height], from the build), or all of the sprite where the build names none.
function inkedWorldBox(inked, density, width, height) {
  if (!inked) return {x: 0, y: 0, width, height};
  const x = Math.floor(inked[0] / density);
  const y = Math.floor(inked[1] / density);
  return {
    x,
    y,
    width: Math.ceil((inked[0] + inked[2]) / density) - x,
    height: Math.ceil((inked[1] + inked[3]) / density) - y,
  };
}

// The box of the sprite's image (in world pixels) drawn at sx and sy device pixels per world
// pixel, on a canvas of its own.
function scaledCopy(sprite, sx, sy, box = {
  x: 0,
  y: 0,
  width: sprite.width,
  height: sprite.height
}) {
  const density = sprite.image.width / sprite.width;
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.ceil(box.width * sx));
  canvas.height = Math.max(1, Math.ceil(box.height * sy));
  const ctx = canvas.getContext('2d');
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(
      sprite.image, box.x * density, box.y * density, box.width * density, box.height * density, 0,
      0, box.width * sx, box.height * sy);
  return canvas;
}

class Painter {
  // cover: an element over the canvas, for a large see-through fill that ends a frame.
  constructor(canvas, cover) {
    this.canvas = canvas;
    this.cover = cover;
    this.pendingCover = null;  // this frame's large see-through fill, while it is on top
    this.coverColour = '';     // the colour the cover element was last given
    this.ctx = canvas.getContext('2d', {alpha: false});
    this.sprites = [];
    this.fonts = [];
    this.colours = new Map();
    this.font = '';
  }

  // The image may hold several pixels per world pixel; it is drawn at its world size.
  addSprite(id, image, originX, originY, width, height, inked) {
    this.sprites[id] = {
      image,
      originX,
      originY,
      width,
      height,
      solid: solidColour(image),
      scaled: null,  // the image at the device size it was last drawn at, steadily
      lastA: 0,
      lastD: 0,
      levels: new Map(),  // copies for turned or changing draws, by level
      lastLevel: NaN,
      // The part of the image those copies hold.
      inked: inkedWorldBox(inked, image.width / width, width, height),
    };
  }

  // The sprite's image scaled to a and d, once it has been drawn at that size twice running:
  // a software canvas copies a ready image many times faster than it filters one while
  // scaling, and a size that a tween changes every frame is not worth keeping.
  scaledImage(sprite, a, d) {
    const steady = sprite.lastA === a && sprite.lastD === d;
    sprite.lastA = a;
    sprite.lastD = d;
    if (sprite.scaled !== null && sprite.scaled.a === a && sprite.scaled.d === d) {
      return sprite.scaled.canvas;
    }
    if (!steady) return null;
    const canvas = scaledCopy(sprite, a, d);
    sprite.scaled = {a, d, canvas};
    return canvas;
  }

  // For a turned sprite or one whose size changes every frame: a copy at the level at or just
  // above its size (levels are LEVELS_PER_OCTAVE to a doubling), or null when it is drawn as
  // large as its image or larger. A near-size copy filters cheaply and looks the same, where
  // shrinking the dense image each frame costs most of a software canvas's frame.
  levelImage(sprite, scale) {
    const level = Math.ceil(Math.log2(scale) * LEVELS_PER_OCTAVE);
    const size = 2 ** (level / LEVELS_PER_OCTAVE);
    if (!(size * sprite.width < sprite.image.width)) return null;
    let copy = sprite.levels.get(level);
    // A tween that sweeps through the levels, a new one nearly every frame, draws as before: a
    // copy is made for a level the sprite stays at.
    const stays = sprite.lastLevel === level;
    sprite.lastLevel = level;
    if (copy === undefined && !stays) return null;
    if (copy === undefined) {
      if (sprite.levels.size >= KEPT_LEVELS)
        sprite.levels.delete(sprite.levels.keys().next().value);
      // Only the inked part: the canvas spends as long on a transparent pixel as on any other,
      // and the aim arrow's image is mostly empty.
      const box = sprite.inked;
      copy = {size, x: box.x, y: box.y, canvas: scaledCopy(sprite, size, size, box)};
      sprite.levels.set(level, copy);
    }
    return copy;
  }

  addFont(id, family) {
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = '100px ' + family;
    const metrics = probe.measureText('Hg');
    const ascent = metrics.fontBoundingBoxAscent;
    const descent = metrics.fontBoundingBoxDescent;
    const measured = ascent > 0 && descent >= 0;
    this.fonts[id] = {
      family,
      ascent: measured ? ascent / 100 : DEFAULT_ASCENT,
      descent: measured ? descent / 100 : DEFAULT_DESCENT,
    };
  }

  colour(r, g, b) {
    const key = (r << 16) | (g << 8) | b;
    let style = this.colours.get(key);
    if (style === undefined) {
      style = 'rgb(' + r + ',' + g + ',' + b + ')';
      this.colours.set(key, style);
    }
    return style;
  }

  begin(r, g, b) {
    this.pendingCover = null;
    const ctx = this.ctx;
    // Sprites are shrunk from dense images; a resized canvas forgets this, so set it each frame.
    ctx.imageSmoothingQuality = 'high';
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = this.colour(r, g, b);
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.font = '';
  }

  sprite(id, a, b, c, d, e, f, alpha) {
    const sprite = this.sprites[id];
    if (!sprite) return;
    this.flushCover();
    const box =
        sprite.solid && alpha < 1 && b === 0 && c === 0 ? this.coverBox(sprite, a, d, e, f) : null;
    if (box !== null) {
      this.pendingCover = {style: sprite.solid, alpha: Math.max(0, alpha), box};
      return;
    }
    const ctx = this.ctx;
    ctx.globalAlpha = Math.min(alpha, 1);
    if (b === 0 && c === 0 && a > 0 && d > 0 && !sprite.solid) {
      const scaled = this.scaledImage(sprite, a, d);
      if (scaled !== null) {
        // On whole device pixels, so the copy is a plain one; half a pixel off at most.
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(
            scaled, Math.round(e - sprite.originX * a), Math.round(f - sprite.originY * d));
        return;
      }
    }
    if (sprite.solid) {
      // A software canvas fills a rectangle many times faster than it scales an image.
      ctx.setTransform(a, b, c, d, e, f);
      ctx.fillStyle = sprite.solid;
      ctx.fillRect(-sprite.originX, -sprite.originY, sprite.width, sprite.height);
      return;
    }
    const copy = this.levelImage(sprite, Math.max(Math.hypot(a, b), Math.hypot(c, d)));
    if (copy === null) {
      ctx.setTransform(a, b, c, d, e, f);
      ctx.drawImage(sprite.image, -sprite.originX, -sprite.originY, sprite.width, sprite.height);
      return;
    }
    // The copy is at most a level larger than the draw, which plain filtering shrinks well.
    const k = 1 / copy.size;
    ctx.setTransform(a * k, b * k, c * k, d * k, e, f);
    ctx.imageSmoothingQuality = 'low';
    ctx.drawImage(
        copy.canvas, (copy.x - sprite.originX) * copy.size, (copy.y - sprite.originY) * copy.size);
    ctx.imageSmoothingQuality = 'high';
  }

  // The part of the canvas the sprite's rectangle fills, drawn at the scale a and d and at e
  // and f, when that is at least a quarter of it; else null.
  coverBox(sprite, a, d, e, f) {
    const x0 = e - sprite.originX * a;
    const y0 = f - sprite.originY * d;
    const x1 = x0 + sprite.width * a;
    const y1 = y0 + sprite.height * d;
    const width = this.canvas.width;
    const height = this.canvas.height;
    const left = Math.max(0, Math.min(x0, x1));
    const right = Math.min(width, Math.max(x0, x1));
    const top = Math.max(0, Math.min(y0, y1));
    const bottom = Math.min(height, Math.max(y0, y1));
    const area = Math.max(0, right - left) * Math.max(0, bottom - top);
    return area * 4 >= width * height ? {left, top, right, bottom} : null;
  }

  // A large see-through fill on top of the frame (the fade after a miss) is left to the
  // compositor: a software canvas spends as long blending it as on the rest of the frame.
  // Anything drawn after it in the frame puts it on the canvas after all.
  flushCover() {
    const cover = this.pendingCover;
    if (cover === null) return;
    this.pendingCover = null;
    const {left, top, right, bottom} = cover.box;
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = cover.alpha;
    ctx.fillStyle = cover.style;
    ctx.fillRect(left, top, right - left, bottom - top);
  }

  // The end of a frame: shows the frame's see-through fill over the canvas, or none. Moved and
  // sized by a transform, the compositor's own work, with no layout.
  finish() {
    const cover = this.pendingCover;
    if (cover === null) {
      if (!this.cover.hidden) this.cover.hidden = true;
      return;
    }
    const {left, top, right, bottom} = cover.box;
    const width = this.canvas.width;
    const height = this.canvas.height;
    const shown = this.cover.style;
    shown.transform = 'translate(' + (100 * left / width) + '%, ' + (100 * top / height) +
        '%) scale(' + ((right - left) / width) + ', ' + ((bottom - top) / height) + ')';
    shown.opacity = String(cover.alpha);
    // The element reads its colour back in its own spelling, so the last one given is kept.
    if (this.coverColour !== cover.style) {
      this.coverColour = cover.style;
      shown.backgroundColor = cover.style;
    }
    if (this.cover.hidden) this.cover.hidden = false;
  }

  // The lines of a block share one box: the block is aligned on (x, y) as a whole, and each
  // line on x by itself.
  text(id, text, x, y, size, r, g, b, alpha, halign, valign) {
    const font = this.fonts[id];
    if (!font) return;
    this.flushCover();
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = Math.min(alpha, 1);
    const css = size + 'px ' + font.family;
    if (css !== this.font) {
      ctx.font = css;
      this.font = css;
    }
    ctx.fillStyle = this.colour(r, g, b);
    ctx.textAlign = H_ALIGN[halign] || 'center';
    ctx.textBaseline = 'alphabetic';
    const lines = text.split('\n');
    const lineHeight = (font.ascent + font.descent) * size;
    const height = lines.length * lineHeight;
    const top = valign === 0 ? y : valign === 2 ? y - height : y - height / 2;
    for (let i = 0; i < lines.length; ++i) {
      ctx.fillText(lines[i], x, top + i * lineHeight + font.ascent * size);
    }
  }

  // width in device pixels; the canvas anti-aliases the strokes.
  lines(xy, width, r, g, b, alpha) {
    this.flushCover();
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = Math.min(alpha, 1);
    ctx.strokeStyle = this.colour(r, g, b);
    ctx.lineWidth = width;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(xy[0], xy[1]);
    for (let i = 2; i < xy.length; i += 2)
      ctx.lineTo(xy[i], xy[i + 1]);
    ctx.stroke();
  }
}

class Sounds {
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

// Browser storage can refuse at any time (storage off, private browsing, quota); the game
// then plays on without saving. A refused read is undefined, a missing key null.
const storage = {
  read(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (refused) {
      return undefined;
    }
  },
  write(key, text) {
    try {
      window.localStorage.setItem(key, text);
      return true;
    } catch (refused) {
      return false;
    }
  },
};

function openAddress(address) { window.open(address, '_blank', 'noopener'); }

// A share from the game: the system's share sheet where the browser has one, else the site's
// share page in a new tab. A share the player cancels, or one already showing, is left alone.
function share(text, link, address) {
  const data = link ? {text, url: link} : {text};
  const sheet = typeof navigator.share === 'function' &&
      (typeof navigator.canShare !== 'function' || navigator.canShare(data));
  if (!sheet) {
    openAddress(address);
    return;
  }
  navigator.share(data).catch((error) => {
    if (error && (error.name === 'AbortError' || error.name === 'InvalidStateError')) return;
    openAddress(address);
  });
}

// The store rating prompt: shown over the running game, taking every pointer event while up.
class RatingPrompt {
  constructor(root) {
    this.root = root;
    this.message = element('rating-message');
    this.accept = element('rating-accept');
    this.decline = element('rating-decline');
    this.address = '';
    this.accept.addEventListener('click', () => {
      this.close();
      openAddress(this.address);
    });
    this.decline.addEventListener('click', () => this.close());
    window.addEventListener('keydown', (event) => {
      if (this.visible() && event.key === 'Escape') this.close();
    });
  }

  show(message, accept, decline, address) {
    this.message.textContent = message;
    this.accept.textContent = accept;
    this.decline.textContent = decline;
    this.address = address;
    this.root.hidden = false;
  }

  close() { this.root.hidden = true; }

  visible() { return !this.root.hidden; }
}

class AssetLoader {
  constructor(pack, painter, sounds) {
    this.pack = pack;
    this.painter = painter;
    this.sounds = sounds;
    this.loads = [];
    this.faces = new Map();
  }

  sprite(id, file, width, height, originX, originY) {
    this.loads.push(this.pack.fetch(file)
                        .then((response) => response.blob())
                        .then((blob) => createImageBitmap(blob))
                        .catch(explain(file, 'is not a readable image'))
                        .then((image) => {
                          // A whole number of image pixels per world pixel, the same both ways.
                          const density = image.width / width;
                          if (!Number.isInteger(density) || density < 1 ||
                              image.height !== height * density) {
                            throw new Error(
                                file + ': the image is ' + image.width + '\u00d7' + image.height +
                                ' pixels, not a whole multiple of the manifest\'s ' + width +
                                '\u00d7' + height);
                          }
                          const inked = (build.inked || {})[file];
                          this.painter.addSprite(id, image, originX, originY, width, height, inked);
                        }));
  }

  // One face per file, however many of the game's fonts use it.
  font(id, file) {
    let face = this.faces.get(file);
    if (face === undefined) {
      const name = 'zintra-face-' + this.faces.size;
      face = this.pack.fetchBytes(file)
                 .then((bytes) => new FontFace(name, bytes).load())
                 .then((loaded) => {
                   document.fonts.add(loaded);
                   return '"' + name + '"';
                 })
                 .catch(explain(file, 'is not a usable font'));
      this.faces.set(file, face);
    }
    this.loads.push(face.then((family) => this.painter.addFont(id, family)));
  }

  sound(id, file) {
    if (!this.sounds.context) return;  // no WebAudio: the game plays silent
    const timing = (build.sounds || {})[file] || {seconds: 0, wrap: 0};
    this.loads.push(this.pack.fetchBytes(file)
                        .then((bytes) => this.sounds.decode(bytes))
                        .catch(explain(file, 'is not a playable sound'))
                        .then((buffer) => this.sounds.add(id, buffer, timing)));
  }

  // Resolves once every asset is in; progress(done, total) after each.
  all(progress) {
    let done = 0;
    const total = this.loads.length;
    return Promise.all(this.loads.map((load) => load.then(() => progress(++done, total))));
  }
}

// Frame timing, and the figures the benchmark reads: each frame's time since the last one and
// the time the module took for it, in small rings.
class FrameLoop {
  constructor(run) {
    this.run = run;
    this.last = null;
    this.stopped = false;
    this.count = 0;
    this.recent = new Float64Array(RECENT_FRAMES);
    this.work = new Float64Array(RECENT_FRAMES);
    this.tick = (now) => this.frame(now);
  }

  start() { requestAnimationFrame(this.tick); }

  stop() { this.stopped = true; }

  // After the page was hidden the next frame counts from the moment it came back.
  restartClock() { this.last = performance.now(); }

  frame(now) {
    if (this.stopped) return;
    requestAnimationFrame(this.tick);
    if (document.hidden) {
      this.last = null;
      return;
    }
    const elapsed = this.last === null ? FRAME_MICROSECONDS : Math.max(0, now - this.last) * 1000;
    this.last = now;
    const slot = this.count % RECENT_FRAMES;
    this.recent[slot] = elapsed / 1000;
    ++this.count;
    const started = performance.now();
    this.run(elapsed);
    this.work[slot] = performance.now() - started;
  }

  // The last frames' times and work in milliseconds, oldest first.
  figures() {
    const n = Math.min(this.count, RECENT_FRAMES);
    const deltas = [];
    const work = [];
    for (let i = this.count - n; i < this.count; ++i) {
      deltas.push(this.recent[i % RECENT_FRAMES]);
      work.push(this.work[i % RECENT_FRAMES]);
    }
    return {count: this.count, deltas, work};
  }
}

const canvas = element('game');
const stage = element('stage');
const boot = element('boot');
const progress = element('progress');
const problem = new Problem(element('problem'));
const surface = new Surface(canvas);
const painter = new Painter(canvas, element('cover'));
const sounds = new Sounds();
const rating = new RatingPrompt(element('rating'));
// Milliseconds from navigation to each step of the start, for the figures.
const timings = {};
window.zintraTimings = timings;
// The pack's download fills most of the bar, the decoding of what it holds the rest.
const PACK_SHARE = build.pack ? 0.9 : 0;
const showProgress = (fraction) => {
  progress.style.width = (4 + 96 * fraction) + '%';
};
const pack = new AssetPack(build.pack, (fraction) => {
  showProgress(PACK_SHARE * fraction);
  if (fraction === 1) timings.pack = performance.now();
});
const assets = new AssetLoader(pack, painter, sounds);
let game = 0;  // the module's handle, once the game runs

const loop = new FrameLoop((microseconds) => {
  surface.apply();
  try {
    Module._zintra_frame(game, microseconds, canvas.width, canvas.height);
    painter.finish();
  } catch (error) {
    loop.stop();
    problem.show('The game stopped: ' + error);
    return;
  }
  if (timings.firstFrame === undefined) {
    timings.firstFrame = performance.now();
    window.zintraFirstFrameMs = timings.firstFrame;
    boot.remove();
  }
});

function fail(text) {
  loop.stop();
  problem.show(text);
}

Module.page = {
  assets,
  painter,
  sounds,
  storage,
  rating,
  openAddress,
  share,
  fail,
  // The store a rating opens is the device's own: Google Play on Android, the App Store
  // everywhere else.
  android: /\bAndroid\b/.test(navigator.userAgent) ||
      (navigator.userAgentData !== undefined && navigator.userAgentData.platform === 'Android'),
};

function queue(kind, x, y) {
  if (game !== 0) Module._zintra_input(game, kind, x, y);
}

function listen() {
  // Pointer events give one press per touch, never a touch and a mouse event as well. The
  // backdrop takes presses too: outside the game's area they hit no button, but still count
  // as a press anywhere.
  stage.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    // The release then comes here even off the area's edge.
    try {
      stage.setPointerCapture(event.pointerId);
    } catch (gone) {
      // the pointer has already gone
    }
    const [x, y] = surface.pointer(event);
    queue(PRESS, x, y);
  });
  stage.addEventListener('pointerup', (event) => {
    event.preventDefault();
    const [x, y] = surface.pointer(event);
    queue(RELEASE, x, y);
  });
  stage.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('keydown', (event) => {
    if (event.code === 'KeyR' && !event.repeat && !event.ctrlKey && !event.metaKey) {
      saveRecording();
      return;
    }
    if (rating.visible()) return;
    if (event.code !== 'Space' && event.key !== 'Enter') return;
    event.preventDefault();
    if (!event.repeat) queue(PRESS_ANYWHERE, 0, 0);
  });
  for (const gesture of ['touchend', 'click', 'keydown', 'pointerup']) {
    window.addEventListener(gesture, () => sounds.unlock(), {capture: true, passive: true});
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      sounds.suspend();
    } else {
      loop.restartClock();
      sounds.resume();
    }
  });
}

window.zintraState = () => (game !== 0 ? UTF8ToString(Module._zintra_state(game)) : null);
// The launch so far as a recording's bytes, for zintra-headless --replay.
window.zintraRecording = () => {
  if (game === 0) return null;
  const at = Module._zintra_recording(game);
  return HEAPU8.slice(at, at + Module._zintra_recording_size(game));
};

// The R key saves the recording as a file, for a bug report.
function saveRecording() {
  const bytes = window.zintraRecording();
  if (!bytes) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = 'zintra-recording.zrec';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
window.zintraFrames = () => loop.figures();

Module.onAbort = (what) => fail('The game stopped: ' + what);
const moduleReady = new Promise((resolve) => {
  Module.onRuntimeInitialized = () => {
    timings.module = performance.now();
    resolve();
  };
});
const files =
    Promise.all([fetchText(BUILD_FILES['manifest.txt']), fetchText(BUILD_FILES['deployment.ini'])]);

// Once the game runs from its files, the worker keeps a copy of the build for offline starts;
// its downloads then come from the browser's cache.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext || !build.wasm) return;
  // Each later launch asks for a newer build, which then shows from the launch after. A check
  // can fail while the browser is busy starting the game: it is tried again a little later.
  const workers = navigator.serviceWorker;
  const check = (tries) => {
    workers.getRegistration()
        .then((known) => workers.register('sw.js').then((fresh) => known && fresh.update()))
        .catch((error) => {
          if (tries > 1) {
            setTimeout(() => check(tries - 1), UPDATE_RETRY_MILLISECONDS);
          } else {
            console.warn('zintra: no offline copy: ' + error);
          }
        });
  };
  check(UPDATE_TRIES);
}

Promise.all([moduleReady, files])
    .then(([, [manifest, deployment]]) => {
      const handle =
          Module.ccall('zintra_open', 'number', ['string', 'string'], [manifest, deployment]);
      if (handle === 0) return;  // the module has said what is wrong
      return assets
          .all((done, total) => {
            showProgress(PACK_SHARE + (1 - PACK_SHARE) * done / total);
          })
          .then(() => {
            timings.assets = performance.now();
            Module._zintra_start(handle);
            game = handle;
            listen();
            loop.start();
            keepForOffline();
          });
    })
    .catch((error) => fail(error instanceof Error ? error.message : String(error)));
})();
