// Where the game's controls stand on the page, from the game's state and the build's asset
// list: each entity's collision shape, scaled, as a box in CSS pixels.

// name -> the box of the sprite's shape, in image pixels about its origin.
export function shapeBoxes(manifestText) {
  const boxes = new Map();
  for (const line of manifestText.split('\n')) {
    const w = line.trim().split(/\s+/);
    if (w[0] !== 'sprite') continue;
    const [width, height, ox, oy] = w.slice(3, 7).map(Number);
    const shape = w[7];
    const n = w.slice(8).map(Number);
    let box = {left: 0, top: 0, right: width, bottom: height};
    if (shape === 'circle') {
      box = {left: n[0] - n[2], top: n[1] - n[2], right: n[0] + n[2], bottom: n[1] + n[2]};
    } else if (shape === 'polygon') {
      const xs = n.filter((_, i) => i % 2 === 0);
      const ys = n.filter((_, i) => i % 2 === 1);
      box = {
        left: Math.min(...xs),
        top: Math.min(...ys),
        right: Math.max(...xs),
        bottom: Math.max(...ys)
      };
    }
    boxes.set(
        w[1],
        {left: box.left - ox, top: box.top - oy, right: box.right - ox, bottom: box.bottom - oy});
  }
  return boxes;
}

// The entity's shape on the page, in CSS pixels; area is the canvas's box on the page.
export function pageBox(s, e, boxes, area, ratio) {
  const shape = boxes.get(e.sprite);
  const v = s.view;
  const sx = v.port_width / v.width / ratio;
  const sy = v.port_height / v.height / ratio;
  const x = (wx) => area.left + (wx - v.left) * sx;
  const y = (wy) => area.top + (wy - v.top) * sy;
  const xa = x(e.x + shape.left * e.scale_x);
  const xb = x(e.x + shape.right * e.scale_x);
  const ya = y(e.y + shape.top * e.scale_y);
  const yb = y(e.y + shape.bottom * e.scale_y);
  return {
    kind: e.kind,
    left: Math.min(xa, xb),
    right: Math.max(xa, xb),
    top: Math.min(ya, yb),
    bottom: Math.max(ya, yb)
  };
}

// True when box lies inside outer, give or take slack pixels of rounding.
export function inside(box, outer, slack = 0.5) {
  return box.left >= outer.left - slack && box.top >= outer.top - slack &&
      box.right <= outer.left + outer.width + slack &&
      box.bottom <= outer.top + outer.height + slack;
}

export function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
