// The line under the score at game over that says what the board did with the run: placed
// from where the game drew its score (the largest text of the screen), in the game's font.

// Below the score's centre, in sizes of the score's font: clear of its digits, well above the
// retry button.
const BELOW_SCORE = 0.7;
const LINE_SIZE = 0.17;
const SMALLEST_CSS_PIXELS = 13;

export class FateLine {
  // line: the element; canvas: the game's, whose pixels the painter's positions are in.
  constructor(line, canvas) {
    this.line = line;
    this.canvas = canvas;
    this.largest = null;  // this frame's largest text
    this.score = null;    // where the screen's score stands
    this.screen = '';
    this.text = '';
  }

  // Every text the game draws passes here.
  noteText(x, y, size) {
    if (!this.largest || size > this.largest.size) this.largest = {x, y, size};
  }

  // After each frame: the screen it showed. A frame that drew nothing keeps the place.
  frameDone(screen) {
    if (screen !== this.screen) {
      this.screen = screen;
      this.score = null;
    }
    if (this.largest) this.score = this.largest;
    this.largest = null;
    this.show();
  }

  say(text) {
    this.text = text;
    this.show();
  }

  show() {
    const visible = this.screen === 'gameover' && this.score !== null && this.text !== '';
    this.line.hidden = !visible;
    if (!visible) return;
    if (this.line.textContent !== this.text) this.line.textContent = this.text;
    const scale = this.canvas.clientHeight / (this.canvas.height || 1);
    const size = Math.max(SMALLEST_CSS_PIXELS, this.score.size * LINE_SIZE * scale);
    const top = (this.score.y + this.score.size * BELOW_SCORE) * scale;
    this.line.style.top = top.toFixed(1) + 'px';
    this.line.style.fontSize = size.toFixed(1) + 'px';
  }
}
