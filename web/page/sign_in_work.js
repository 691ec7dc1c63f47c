// The small proof of work the board asks of a new player: a number that, after the board's
// challenge and a colon, gives a SHA-256 starting with the asked number of zero bits. About
// 2^bits hashes, a fraction of a second here; a script making accounts pays it for each one.
// It runs in slices between frames, so the splash keeps its pace.

// Each slice runs this long, then lets a frame through.
const SLICE_MILLISECONDS = 8;
const CHECK_EVERY = 256;
// Past this many tries something is wrong with the challenge: sign in without the proof.
const MOST_TRIES = 1 << 24;

const K = new Uint32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
]);
const W = new Uint32Array(64);
const H = new Uint32Array(8);
// The message's words, for texts of up to 119 characters (two blocks): made once.
const WORDS = new Uint32Array(32);

const rotate = (x, n) => (x >>> n) | (x << (32 - n));

function compress(block, at) {
  for (let i = 0; i < 16; ++i) W[i] = block[at + i];
  for (let i = 16; i < 64; ++i) {
    const a = W[i - 15];
    const b = W[i - 2];
    const s0 = rotate(a, 7) ^ rotate(a, 18) ^ (a >>> 3);
    const s1 = rotate(b, 17) ^ rotate(b, 19) ^ (b >>> 10);
    W[i] = (W[i - 16] + s0 + W[i - 7] + s1) | 0;
  }
  // One name a word, not a destructuring: the link step's dead-code pass drops those.
  let a = H[0];
  let b = H[1];
  let c = H[2];
  let d = H[3];
  let e = H[4];
  let f = H[5];
  let g = H[6];
  let h = H[7];
  for (let i = 0; i < 64; ++i) {
    const t1 = (h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) + K[i] +
                W[i]) | 0;
    const t2 = ((rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
    h = g;
    g = f;
    f = e;
    e = (d + t1) | 0;
    d = c;
    c = b;
    b = a;
    a = (t1 + t2) | 0;
  }
  H[0] += a; H[1] += b; H[2] += c; H[3] += d; H[4] += e; H[5] += f; H[6] += g; H[7] += h;
}

// The first 32 bits of the SHA-256 of an ASCII text: all the proof looks at.
export function sha256Head(text) {
  const blocks = ((text.length + 8) >> 6) + 1;
  const words = blocks <= 2 ? WORDS.subarray(0, blocks * 16) : new Uint32Array(blocks * 16);
  words.fill(0);
  for (let i = 0; i < text.length; ++i) words[i >> 2] |= (text.charCodeAt(i) & 0xff) << (24 - (i % 4) * 8);
  words[text.length >> 2] |= 0x80 << (24 - (text.length % 4) * 8);
  words[words.length - 1] = text.length * 8;
  H.set([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
         0x5be0cd19]);
  for (let at = 0; at < words.length; at += 16) compress(words, at);
  return H[0];
}

// Resolves with {challenge, nonce} for the board's {challenge, bits}, or null when the
// challenge is not one this page can answer.
export function solveWork({challenge, bits}) {
  if (typeof challenge !== 'string' || !/^[\x21-\x7e]{1,128}$/.test(challenge) ||
      !Number.isInteger(bits) || bits < 0 || bits > 24) {
    return Promise.resolve(null);
  }
  const prefix = challenge + ':';
  const mask = bits === 0 ? 0 : (0xffffffff << (32 - bits)) >>> 0;
  return new Promise((resolve) => {
    let nonce = 0;
    const slice = () => {
      const until = performance.now() + SLICE_MILLISECONDS;
      do {
        for (const end = nonce + CHECK_EVERY; nonce < end; ++nonce) {
          if (((sha256Head(prefix + nonce) & mask) >>> 0) === 0) {
            resolve({challenge, nonce: String(nonce)});
            return;
          }
        }
      } while (performance.now() < until && nonce < MOST_TRIES);
      if (nonce >= MOST_TRIES) {
        resolve(null);
        return;
      }
      setTimeout(slice, 0);
    };
    slice();
  });
}
