// What the page shows over the game: the message when it cannot run, the store's rating
// prompt, and shares through the system's sheet or a site's page; and the focus of a modal
// dialog and of a row of tabs, as the WAI-ARIA patterns have them.

const element = (id) => document.getElementById(id);

const FOCUSABLE = 'button:not([disabled]), a[href], input:not([disabled]), [tabindex="0"]';

const canFocus = (node) => node instanceof HTMLElement && node.isConnected &&
    !node.disabled && node !== document.body && node.getClientRects().length > 0;

// A modal dialog's focus: Tab and Shift+Tab go round what in it can take the focus and never
// leave it; closed, the focus goes back to what held it before, or when that is gone or
// disabled to what fallback() gives (the game's button that opened it).
export class ModalFocus {
  constructor(root, fallback = () => null) {
    this.root = root;
    this.fallback = fallback;
    this.before = null;
  }

  open(first) {
    this.before = document.activeElement;
    if (!canFocus(this.before)) this.before = this.fallback();
    first.focus({preventScroll: true});
  }

  // For a keydown while the dialog is up; true when it was Tab's.
  trap(event) {
    if (event.key !== 'Tab') return false;
    event.preventDefault();
    const all = Array.from(this.root.querySelectorAll(FOCUSABLE)).filter(canFocus);
    if (all.length === 0) return true;
    const at = all.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = at < 0 ? (event.shiftKey ? all.length - 1 : 0) :
                          (at + step + all.length) % all.length;
    all[next].focus({preventScroll: true});
    return true;
  }

  close() {
    let back = this.before;
    this.before = null;
    if (!canFocus(back)) back = this.fallback();
    if (canFocus(back)) back.focus({preventScroll: true});
  }
}

// A tab list: one tab in the Tab order, the selected one; the arrow keys, Home and End move to
// another and select it (select(index) shows its panel). Gives the handler for a keydown,
// true when the key was the tabs'.
export function rovingTabs(tabs, select) {
  return (event) => {
    const index = tabs.indexOf(event.target);
    if (index < 0) return false;
    const last = tabs.length - 1;
    const to = event.key === 'ArrowRight' ? (index === last ? 0 : index + 1) :
        event.key === 'ArrowLeft'        ? (index === 0 ? last : index - 1) :
        event.key === 'Home'             ? 0 :
        event.key === 'End'              ? last :
                                           -1;
    if (to < 0) return false;
    event.preventDefault();
    tabs[to].focus();
    select(to);
    return true;
  };
}

// Marks which tab is selected, and keeps only it in the Tab order.
export function markSelected(tabs, index) {
  tabs.forEach((tab, i) => {
    tab.setAttribute('aria-selected', i === index ? 'true' : 'false');
    tab.tabIndex = i === index ? 0 : -1;
  });
}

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

// Opens the address in a new tab while the player's tap still allows it; false when the browser
// says it no longer does, or blocks the tab. The tab is cut off from the page as noopener
// would, but by hand: a window opened with noopener is never handed back, blocked or not.
function openedInGesture(address) {
  const activation = navigator.userActivation;
  if (activation && !activation.isActive) return false;
  const opened = window.open(address, '_blank');
  if (!opened) return false;
  try {
    opened.opener = null;
  } catch (gone) {
    // closed already
  }
  return true;
}

// A small card offering the share on a tap of its own, for browsers (WebKit, Safari) that
// open a tab or a share sheet only inside the tap itself: the game's share comes a frame later.
export class ShareCard {
  constructor(root) {
    this.root = root;
    this.site = root.querySelector('.site');
    this.copy = root.querySelector('.copy');
    this.text = '';
    this.site.addEventListener('click', () => this.close());
    this.copy.addEventListener('click', () => {
      if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
        navigator.clipboard.writeText(this.text).then(() => {
          this.copy.textContent = 'Copied';
        }, () => {});
      }
    });
    // A tap beside the card closes it; the card's own taps are its own.
    root.addEventListener('pointerdown', (event) => {
      if (event.target === root) this.close();
    });
    window.addEventListener('keydown', (event) => {
      if (this.visible() && event.key === 'Escape') this.close();
    });
  }

  show(text, link, address) {
    const host = new URL(address, window.location.href).hostname;
    const name = /facebook/.test(host)     ? 'Facebook' :
        /twitter|(^|\.)x\.com$/.test(host) ? 'Twitter' :
                                             'the share page';
    this.site.textContent = 'Share on ' + name;
    this.site.href = address;
    this.text = link ? text + ' ' + link : text;
    this.copy.textContent = link ? 'Copy link' : 'Copy text';
    this.root.hidden = false;
    this.site.focus();
  }

  close() { this.root.hidden = true; }

  visible() { return !this.root.hidden; }
}

// A share from the game: the system's share sheet where the browser has one, else the site's
// share page in a new tab; where the browser allows neither so long after the tap, the share
// card. A share the player cancels, or one already showing, is left alone.
export function share(card, text, link, address) {
  const data = link ? {text, url: link} : {text};
  const offer = () => {
    if (!openedInGesture(address)) card.show(text, link, address);
  };
  const sheet = typeof navigator.share === 'function' &&
      (typeof navigator.canShare !== 'function' || navigator.canShare(data));
  if (!sheet) {
    offer();
    return;
  }
  navigator.share(data).catch((error) => {
    if (error && (error.name === 'AbortError' || error.name === 'InvalidStateError')) return;
    if (error && error.name === 'NotAllowedError') {
      card.show(text, link, address);
      return;
    }
    offer();
  });
}

// The store rating prompt: shown over the running game, taking every pointer event while up.
export class RatingPrompt {
  constructor(root, fallback) {
    this.root = root;
    this.modal = new ModalFocus(root, fallback);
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
      if (!this.visible()) return;
      if (event.key === 'Escape') this.close();
      this.modal.trap(event);
    });
  }

  // It takes the focus, the button that only closes it first; closed, it hands the focus back.
  show(message, accept, decline, address) {
    this.message.textContent = message;
    this.accept.textContent = accept;
    this.decline.textContent = decline;
    this.address = address;
    this.root.hidden = false;
    this.modal.open(this.decline);
  }

  close() {
    this.root.hidden = true;
    this.modal.close();
  }

  visible() { return !this.root.hidden; }
}
