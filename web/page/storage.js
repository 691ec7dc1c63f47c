// The game's files (the settings, the best score) in the browser's localStorage.

// Browser storage can refuse at any time (storage off, private browsing, quota); the game
// then plays on without saving. A refused read is undefined, a missing key null.
export const storage = {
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
  remove(key) {
    try {
      window.localStorage.removeItem(key);
    } catch (refused) {
      // nothing kept, or nothing reachable: gone either way for this page
    }
  },
};

// The list of objects kept as JSON under `key`, those `isEntry` accepts: empty when nothing is
// kept, or it is damaged.
export function readList(from, key, isEntry) {
  const text = from.read(key);
  if (!text) return [];
  try {
    const list = JSON.parse(text);
    return Array.isArray(list) ? list.filter((entry) => entry && isEntry(entry)) : [];
  } catch (damaged) {
    return [];
  }
}
