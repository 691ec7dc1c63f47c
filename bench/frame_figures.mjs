// The figures scripts' frame counting: frame times from requestAnimationFrame over a window,
// and their median rate, 95th percentile and longest.

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

// Null for a window that caught fewer than two frames (a phase not reached).
export function frameFigures(times) {
  if (times === null || times.length < 2) return null;
  const deltas = [];
  for (let i = 1; i < times.length; ++i)
    deltas.push(times[i] - times[i - 1]);
  return {
    fps: 1000 / median(deltas),
    p95: percentile(deltas, 0.95),
    longest: Math.max(...deltas),
    frames: deltas.length,
  };
}

// The page's frame times over the window, read once at its end.
export const recordFrames = (page, milliseconds) => page.evaluate(
    (m) => new Promise((resolve) => {
      const times = [];
      const tick = (now) => {
        times.push(now);
        if (now - times[0] < m) {
          requestAnimationFrame(tick);
        } else {
          resolve(times);
        }
      };
      requestAnimationFrame(tick);
    }),
    milliseconds);
