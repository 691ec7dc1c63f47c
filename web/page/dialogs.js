// What the page shows over the game: the message when it cannot run, the store's rating
// prompt, and shares through the system's sheet or a site's page.

const element = (id) => document.getElementById(id);

export class Problem {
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

export function openAddress(address) { window.open(address, '_blank', 'noopener'); }

// A share from the game: the system's share sheet where the browser has one, else the site's
// share page in a new tab. A share the player cancels, or one already showing, is left alone.
export function share(text, link, address) {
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
export class RatingPrompt {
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
