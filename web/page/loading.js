// The build's files: fetched whole or refused with a message naming the file, most of them
// out of one pack, and each of the game's assets handed to the painter or the sounds.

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

export function fetchText(file) { return fetchFile(file).then((response) => response.text()); }

// The file's bytes, all of them: fewer than the size the build wrote means a cut download.
// onProgress(received, bytes) as they arrive, bytes filling from the start.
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
      onProgress(received, bytes);
    }
    if (received !== size) {
      reader.cancel().catch(() => {});
      throw new FileError(file, 'is damaged (not the ' + size + ' bytes the build wrote)');
    }
    return bytes;
  });
}

// The build's fonts, sprites and sounds, in packs: a phone's browser opens a few connections
// at a time, and a request per file left a first visit waiting mostly on round trips. The build
// names each pack, its size and where each file lies in it, in the order the screens need them;
// each file is handed out as soon as its own bytes are in. A file no pack holds is fetched.
// The first pack (the fonts) is asked for at once, beside the module; the others only on
// more(), so they do not share the link with what the first frame needs.
export class AssetPack {
  constructor(packs, onProgress) {
    this.packs = packs.map((pack) => ({
                             file: pack.file,
                             size: pack.size,
                             files: pack.files,
                             waiting: [],
                             received: 0,
                             bytes: null,
                           }));
    this.size = this.packs.reduce((sum, pack) => sum + pack.size, 0);
    this.onProgress = onProgress;
    if (this.packs.length > 0) this.open(this.packs[0]);
  }

  open(pack) {
    pack.bytes = download(pack.file, pack.size, (received, bytes) => {
      pack.received = received;
      pack.waiting = pack.waiting.filter((w) => {
        if (w.end > received) return true;
        w.resolve(bytes);
        return false;
      });
      this.onProgress(this.packs.reduce((sum, p) => sum + p.received, 0) / this.size);
    });
    // Until the game asks for its files, a failed download has no one to tell.
    pack.bytes.catch(() => {});
    for (const w of pack.waiting.splice(0))
      w.resolve(this.arrived(pack, w.end));
  }

  // The packs after the first.
  more() {
    for (const pack of this.packs)
      if (pack.bytes === null) this.open(pack);
  }

  // The pack's bytes once the first end of them have arrived.
  arrived(pack, end) {
    const early = new Promise((resolve) => pack.waiting.push({end, resolve}));
    // A cut download fails every file still waiting; one not yet asked for waits for more().
    return pack.bytes === null ? early : Promise.race([early, pack.bytes]);
  }

  fetch(file) {
    const pack = this.packs.find((p) => p.files[file]);
    if (!pack) return fetchFile(file);
    const at = pack.files[file];
    return this.arrived(pack, at[0] + at[1])
        .then((bytes) => new Response(bytes.subarray(at[0], at[0] + at[1])));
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

const WORLD_WIDTH = 720;
const WORLD_HEIGHT = 1280;

// Image pixels per world pixel for draws at `shown` device pixels per world pixel, rounded up to
// a quarter octave so a size that grows a little at a time does not decode again each time.
function decodeDensity(shown) { return 2 ** (Math.ceil(Math.log2(Math.max(shown, 0.01)) * 4) / 4); }

// The image pixels per world pixel a canvas of this many device pixels needs for a sprite drawn
// at its own size: its view shows at most the larger of its two scales.
export function spriteDensity(width, height) {
  return decodeDensity(Math.max(width / WORLD_WIDTH, height / WORLD_HEIGHT));
}

// The whole world pixels that hold a sprite's ink ([x, y, width, height] in the file's `own`
// image pixels per world pixel, from the build), or all of it where the build names none.
function inkedWorldBox(inked, own, width, height) {
  if (!inked) return {x: 0, y: 0, width, height};
  const x = Math.floor(inked[0] / own);
  const y = Math.floor(inked[1] / own);
  return {
    x,
    y,
    width: Math.ceil((inked[0] + inked[2]) / own) - x,
    height: Math.ceil((inked[1] + inked[3]) / own) - y,
  };
}

// The inked part of the image at `density` image pixels per world pixel, at most the file's
// own: a canvas never shows more, and the full image or its empty margins would hold memory for
// nothing. box is that part in world pixels.
function decodeAt(blob, file, width, height, density, inked) {
  return createImageBitmap(blob).catch(explain(file, 'is not a readable image')).then((image) => {
    // A whole number of image pixels per world pixel, the same both ways.
    const own = image.width / width;
    if (!Number.isInteger(own) || own < 1 || image.height !== height * own) {
      throw new Error(
          file + ': the image is ' + image.width + '\u00d7' + image.height +
          ' pixels, not a whole multiple of the manifest\'s ' + width + '\u00d7' + height);
    }
    const box = inkedWorldBox(inked, own, width, height);
    const whole = box.width === width && box.height === height;
    if (!(density < own) && whole) return {image, own, box};
    const shown = Math.min(density, own);
    return createImageBitmap(image, box.x * own, box.y * own, box.width * own, box.height * own, {
             resizeWidth: Math.ceil(box.width * shown),
             resizeHeight: Math.ceil(box.height * shown),
             resizeQuality: 'high',
           })
        .then((smaller) => {
          image.close();
          return {image: smaller, own, box};
        });
  });
}

// build: the build's notes on its files (the inked boxes of sprites, the timing of sounds).
// density(): the image pixels per world pixel the canvas needs now.
export class AssetLoader {
  constructor(pack, painter, sounds, build, density) {
    this.pack = pack;
    this.painter = painter;
    this.sounds = sounds;
    this.build = build;
    this.density = density;
    this.decoded = 0;   // the density the sprites were asked at
    this.decoding = 0;  // sprites on their way
    this.sprites = [];  // what each sprite is, to decode it again
    this.loads = [];
    this.fontLoads = [];
    this.faces = new Map();
  }

  sprite(id, file, width, height, originX, originY) {
    // shown: the density of the image the painter holds; asked: the densest on its way.
    const sprite = {
      id: id,
      file: file,
      width: width,
      height: height,
      originX: originX,
      originY: originY,
      shown: 0,
      asked: 0,
    };
    this.sprites[id] = sprite;
    this.decoded = this.density();
    this.loads.push(this.decodeSprite(sprite, this.decoded));
  }

  decodeSprite(sprite, density) {
    const file = sprite.file;
    sprite.asked = Math.max(sprite.asked, density);
    ++this.decoding;
    return this.pack.fetch(file)
        .then((response) => response.blob())
        .then(
            (blob) => decodeAt(
                blob, file, sprite.width, sprite.height, density, (this.build.inked || {})[file]))
        .then(({image, own, box}) => {
          // A softer copy that lands after a sharper one is dropped.
          if (density < sprite.shown) {
            image.close();
            return;
          }
          sprite.shown = density;
          // The file's own pixels: nothing sharper to ask for.
          if (!(density < own)) sprite.asked = Infinity;
          // The painter holds the inked part as a sprite of its own size and origin.
          this.painter.addSprite(
              sprite.id, image, sprite.originX - box.x, sprite.originY - box.y, box.width,
              box.height);
        })
        .finally(() => --this.decoding);
  }

  // Before a frame: where the canvas has come to need denser sprites (a window grown, a phone
  // turned), they are decoded again and replace the softer ones as they come.
  keepSharp() {
    // One set at a time, so a softer one never lands after a sharper one.
    if (this.decoded === 0 || this.decoding > 0) return;
    const density = this.density();
    if (!(density > this.decoded)) return;
    this.decoded = density;
    for (const sprite of this.sprites.filter(Boolean)) {
      this.decodeSprite(sprite, density).catch((error) => console.warn('zintra: ' + error));
    }
  }

  // A sprite drawn larger than the density it was decoded at (a circuit popping up past its
  // size) is decoded again for it; it then stays that sharp.
  sharpen(id, shown) {
    const sprite = this.sprites[id];
    if (!sprite || sprite.shown === 0) return;
    const density = decodeDensity(shown);
    if (!(density > sprite.asked)) return;
    this.decodeSprite(sprite, density).catch((error) => console.warn('zintra: ' + error));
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
    const load = face.then((family) => this.painter.addFont(id, family));
    this.fontLoads.push(load);
    this.loads.push(load);
  }

  sound(id, file) {
    if (!this.sounds.available) return;  // no WebAudio: the game plays silent
    const timing = (this.build.sounds || {})[file] || {seconds: 0, wrap: 0};
    this.loads.push(this.pack.fetchBytes(file)
                        .then((bytes) => this.sounds.decode(bytes))
                        .catch(explain(file, 'is not a playable sound'))
                        .then((buffer) => this.sounds.add(id, buffer, timing)));
  }

  // Resolves once the fonts are in: what the loading screen needs.
  fonts() { return Promise.all(this.fontLoads); }

  // Resolves once every asset is in; progress(done, total) after each.
  all(progress) {
    let done = 0;
    const total = this.loads.length;
    return Promise.all(this.loads.map((load) => load.then(() => progress(++done, total))));
  }
}
