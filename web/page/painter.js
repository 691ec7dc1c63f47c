// What the game draws, painted on the page's 2D canvas. A frame's draws are kept as they come
// and painted at its end, and only when they differ from the frame on the canvas: a still
// screen leaves the canvas as it stands. A frame that draws a sprite not yet in can be held
// back until it is, so no screen shows without its art.

const H_ALIGN = ['left', 'center', 'right'];
// Quicksand's ascent and descent per pixel of size, for browsers that do not measure fonts.
const DEFAULT_ASCENT = 1.0;
const DEFAULT_DESCENT = 0.25;
// Turned sprites are drawn from copies a quarter octave apart, a few of them kept per sprite.
const LEVELS_PER_OCTAVE = 4;
const KEPT_LEVELS = 4;
// New copies made in one frame: a screen that begins with many sprites would otherwise make all
// of them in its second frame, a long one on a slow device. The others draw from their images
// until their turn.
const COPIES_PER_FRAME = 1;
// The kinds of draw in a frame's list, each followed by its arguments.
const BEGIN = 0;
const SPRITE = 1;
const TEXT = 2;
const LINES = 3;
// Beside a watched run's port, as around the desktop's portrait area.
const PORT_BACKDROP = 'rgb(38, 42, 50)';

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

// The sprite's image drawn at sx and sy device pixels per world pixel, on a canvas of its own.
function scaledCopy(sprite, sx, sy) {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.ceil(sprite.width * sx));
  canvas.height = Math.max(1, Math.ceil(sprite.height * sy));
  const ctx = canvas.getContext('2d');
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(sprite.image, 0, 0, sprite.width * sx, sprite.height * sy);
  return canvas;
}

export class Painter {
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
    this.missing = 0;          // sprites painted before they were in, since the figures last looked
    this.lacking = new Set();  // the sprites this frame draws that are not in yet
    this.held = false;         // this frame waits for its sprites before it is painted
    this.copiesLeft = COPIES_PER_FRAME;  // new copies this frame may still make
    // Told of a draw larger than the sprite's image holds: (id, device pixels per world pixel).
    this.onSoft = () => {};
    this.frame = [];    // this frame's draws, as they came
    this.shown = [];    // the draws on the canvas
    this.stale = true;  // the canvas must be painted again whatever the draws
    this.shownWidth = 0;
    this.shownHeight = 0;
    this.presents = {painted: 0, skipped: 0};
    // Text drawn before a web font is in changes once it is.
    if (document.fonts !== undefined) {
      document.fonts.addEventListener('loadingdone', () => {
        this.stale = true;
      });
    }
  }

  // The frame differs from the one on the canvas, or would come out differently.
  changed() {
    if (this.stale || this.canvas.width !== this.shownWidth ||
        this.canvas.height !== this.shownHeight || this.frame.length !== this.shown.length) {
      return true;
    }
    const frame = this.frame;
    const shown = this.shown;
    for (let i = 0; i < frame.length; ++i) {
      if (frame[i] !== shown[i]) return true;
    }
    return false;
  }

  // Paints the frame's draws, in order.
  paint() {
    const f = this.frame;
    let i = 0;
    while (i < f.length) {
      switch (f[i]) {
        case BEGIN:
          this.paintBegin(f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7]);
          i += 8;
          break;
        case SPRITE:
          this.paintSprite(
              f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8]);
          i += 9;
          break;
        case TEXT:
          this.paintText(
              f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8],
              f[i + 9], f[i + 10], f[i + 11]);
          i += 12;
          break;
        default: {
          const count = f[i + 6];
          this.paintLines(f, i + 7, count, f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]);
          i += 7 + count;
        }
      }
    }
  }

  // The image may hold several pixels per world pixel; it is drawn at its world size.
  addSprite(id, image, originX, originY, width, height) {
    this.stale = true;
    this.lacking.delete(id);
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
    if (!steady || !this.mayCopy()) return null;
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
    if (copy === undefined && !(stays && this.mayCopy())) return null;
    if (copy === undefined) {
      if (sprite.levels.size >= KEPT_LEVELS)
        sprite.levels.delete(sprite.levels.keys().next().value);
      copy = {size, canvas: scaledCopy(sprite, size, size)};
      sprite.levels.set(level, copy);
    }
    return copy;
  }

  // Whether this frame may make one more copy; it then counts as made.
  mayCopy() {
    if (this.copiesLeft <= 0) return false;
    --this.copiesLeft;
    return true;
  }

  addFont(id, family) {
    this.stale = true;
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

  // The port (left, top, right, bottom) is the part of the canvas the frame draws on: all of
  // it, but for a run watched from a screen of another shape, which is drawn within its own.
  begin(r, g, b, left = 0, top = 0, right = this.canvas.width, bottom = this.canvas.height) {
    this.frame.length = 0;
    this.lacking.clear();
    this.frame.push(BEGIN, r, g, b, left, top, right, bottom);
  }

  sprite(id, a, b, c, d, e, f, alpha) {
    if (!this.sprites[id]) this.lacking.add(id);
    this.frame.push(SPRITE, id, a, b, c, d, e, f, alpha);
  }

  text(id, text, x, y, size, r, g, b, alpha, halign, valign) {
    this.frame.push(TEXT, id, text, x, y, size, r, g, b, alpha, halign, valign);
  }

  // xy: the strip's points in device pixels, x and y in turn; kept, as it changes after the call.
  lines(xy, width, r, g, b, alpha) {
    this.frame.push(LINES, width, r, g, b, alpha, xy.length);
    for (let i = 0; i < xy.length; ++i)
      this.frame.push(xy[i]);
  }

  // The end of a frame: painted when it differs from the one on the canvas, else left be. With
  // hold, a frame that draws a sprite not yet in is kept back instead, until waiting() is over.
  // True when it painted.
  finish(hold = false) {
    this.held = hold && this.lacking.size > 0;
    if (this.held) return false;
    if (!this.changed()) {
      ++this.presents.skipped;
      return false;
    }
    ++this.presents.painted;
    this.stale = false;
    this.shownWidth = this.canvas.width;
    this.shownHeight = this.canvas.height;
    this.paint();
    this.showCover();
    const painted = this.frame;
    this.frame = this.shown;
    this.shown = painted;
    return true;
  }

  // A frame is held. Once it lacks no sprite it is painted here, and the next call says false.
  waiting() {
    if (!this.held) return false;
    if (this.lacking.size === 0) this.finish();
    return true;
  }

  paintBegin(r, g, b, left, top, right, bottom) {
    this.pendingCover = null;
    this.copiesLeft = COPIES_PER_FRAME;
    const ctx = this.ctx;
    this.unclip();
    // Sprites are shrunk from dense images; a resized canvas forgets this, so set it each frame.
    ctx.imageSmoothingQuality = 'high';
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    const width = this.canvas.width;
    const height = this.canvas.height;
    this.port = {
      left: Math.max(0, left),
      top: Math.max(0, top),
      right: Math.min(width, right),
      bottom: Math.min(height, bottom),
    };
    const whole = this.port.left < 0.5 && this.port.top < 0.5 && this.port.right > width - 0.5 &&
        this.port.bottom > height - 0.5;
    if (whole) {
      this.port = {left: 0, top: 0, right: width, bottom: height};
    } else {
      ctx.fillStyle = PORT_BACKDROP;
      ctx.fillRect(0, 0, width, height);
      ctx.save();
      ctx.beginPath();
      ctx.rect(this.port.left, this.port.top, this.port.right - this.port.left,
               this.port.bottom - this.port.top);
      ctx.clip();
      this.clipped = true;
    }
    ctx.fillStyle = this.colour(r, g, b);
    ctx.fillRect(this.port.left, this.port.top, this.port.right - this.port.left,
                 this.port.bottom - this.port.top);
    this.font = '';
    // The safe area's bands beside the notch take the game's ground (index.html).
    if (ctx.fillStyle !== this.ground) {
      this.ground = ctx.fillStyle;
      document.documentElement.style.setProperty('--ground', this.ground);
    }
  }

  paintSprite(id, a, b, c, d, e, f, alpha) {
    const sprite = this.sprites[id];
    if (!sprite) {
      ++this.missing;
      return;
    }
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
      if (Math.max(a, d) * sprite.width > sprite.image.width) this.onSoft(id, Math.max(a, d));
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
    const scale = Math.max(Math.hypot(a, b), Math.hypot(c, d));
    if (scale * sprite.width > sprite.image.width) this.onSoft(id, scale);
    const copy = this.levelImage(sprite, scale);
    if (copy === null) {
      ctx.setTransform(a, b, c, d, e, f);
      ctx.drawImage(sprite.image, -sprite.originX, -sprite.originY, sprite.width, sprite.height);
      return;
    }
    // The copy is at most a level larger than the draw, which plain filtering shrinks well.
    const k = 1 / copy.size;
    ctx.setTransform(a * k, b * k, c * k, d * k, e, f);
    ctx.imageSmoothingQuality = 'low';
    ctx.drawImage(copy.canvas, -sprite.originX * copy.size, -sprite.originY * copy.size);
    ctx.imageSmoothingQuality = 'high';
  }

  // The part of the canvas the sprite's rectangle fills, drawn at the scale a and d and at e
  // and f, when that is at least a quarter of it; else null.
  coverBox(sprite, a, d, e, f) {
    const x0 = e - sprite.originX * a;
    const y0 = f - sprite.originY * d;
    const x1 = x0 + sprite.width * a;
    const y1 = y0 + sprite.height * d;
    const port = this.port;
    const left = Math.max(port.left, Math.min(x0, x1));
    const right = Math.min(port.right, Math.max(x0, x1));
    const top = Math.max(port.top, Math.min(y0, y1));
    const bottom = Math.min(port.bottom, Math.max(y0, y1));
    const area = Math.max(0, right - left) * Math.max(0, bottom - top);
    return area * 4 >= (port.right - port.left) * (port.bottom - port.top) ?
        {left, top, right, bottom} :
        null;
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

  // Shows the frame's see-through fill over the canvas, or none. Moved and sized by a
  // transform, the compositor's own work, with no layout.
  showCover() {
    this.unclip();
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

  unclip() {
    if (!this.clipped) return;
    this.ctx.restore();
    this.clipped = false;
  }

  // The lines of a block share one box: the block is aligned on (x, y) as a whole, and each
  // line on x by itself.
  paintText(id, text, x, y, size, r, g, b, alpha, halign, valign) {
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

  // The count numbers of xy from first on, x and y in turn; width in device pixels. The canvas
  // anti-aliases the strokes.
  paintLines(xy, first, count, width, r, g, b, alpha) {
    this.flushCover();
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = Math.min(alpha, 1);
    ctx.strokeStyle = this.colour(r, g, b);
    ctx.lineWidth = width;
    ctx.lineJoin = 'round';
    ctx.lineCap = 'round';
    ctx.beginPath();
    ctx.moveTo(xy[first], xy[first + 1]);
    for (let i = first + 2; i < first + count; i += 2)
      ctx.lineTo(xy[i], xy[i + 1]);
    ctx.stroke();
  }
}
