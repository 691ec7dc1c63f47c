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
export class AssetPack {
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

// build: the build's notes on its files (the inked boxes of sprites, the timing of sounds).
export class AssetLoader {
  constructor(pack, painter, sounds, build) {
    this.pack = pack;
    this.painter = painter;
    this.sounds = sounds;
    this.build = build;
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
                          const inked = (this.build.inked || {})[file];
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
    const timing = (this.build.sounds || {})[file] || {seconds: 0, wrap: 0};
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
