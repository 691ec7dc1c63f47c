// Plain old script, run before the game's, so that it runs where the game's cannot: a browser
// without what the page uses is told so here, instead of failing later over a file it cannot
// read.
(function () {
  var css = window.CSS && typeof CSS.supports === 'function';
  var enough = typeof WebAssembly === 'object' && typeof createImageBitmap === 'function' &&
      typeof PointerEvent === 'function' && typeof FontFace === 'function' &&
      typeof fetch === 'function' && css && CSS.supports('inset', '0') &&
      CSS.supports('width', 'min(1px, 2px)') && CSS.supports('aspect-ratio', '3 / 4');
  if (enough) return;
  var text = 'Zintra needs a newer browser: Safari 15, Chrome 88, Firefox 89 or later.';
  window.zintraUnsupported = true;
  window.zintraProblem = text;
  var box = document.getElementById('problem');
  box.textContent = text;
  box.hidden = false;
})();
