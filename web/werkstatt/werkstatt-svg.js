// Drawing helpers for the Werkstatt's figures: SVG elements in a fixed coordinate system that
// scales with the page, axes with their ticks, and paths through points already computed.
const ns = 'http://www.w3.org/2000/svg';

export function svgElement(name, attributes = {}, text) {
  const node = document.createElementNS(ns, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

// A plot area: data coordinates [x0, x1] × [y0, y1] mapped onto the box inside the margins of a
// width × height drawing. `title` and `description` make it readable without sight.
export function plotArea({ width, height, margin, x, y, title, description }) {
  const svg = svgElement('svg', {
    viewBox: `0 0 ${width} ${height}`,
    role: 'img',
    class: 'werkstatt-svg',
    preserveAspectRatio: 'xMidYMid meet',
  });
  svg.append(svgElement('title', {}, title), svgElement('desc', {}, description));
  const left = margin.left;
  const right = width - margin.right;
  const top = margin.top;
  const bottom = height - margin.bottom;
  const px = (value) => left + ((value - x[0]) / (x[1] - x[0])) * (right - left);
  const py = (value) => bottom - ((value - y[0]) / (y[1] - y[0])) * (bottom - top);
  return { svg, px, py, left, right, top, bottom };
}

// The points as an SVG path ("M x y L x y ..."), skipping points that are null.
export function pathThrough(area, xs, ys) {
  let d = '';
  let pen = false;
  for (let i = 0; i < xs.length; i++) {
    if (ys[i] === null || !Number.isFinite(ys[i])) {
      pen = false;
      continue;
    }
    d += `${pen ? 'L' : 'M'}${area.px(xs[i]).toFixed(1)} ${area.py(ys[i]).toFixed(1)}`;
    pen = true;
  }
  return d;
}

// A closed polygon through flat [x, y, x, y, ...] data coordinates.
export function polygonPoints(area, flat) {
  const points = [];
  for (let i = 0; i + 1 < flat.length; i += 2) {
    points.push(`${area.px(flat[i]).toFixed(1)},${area.py(flat[i + 1]).toFixed(1)}`);
  }
  return points.join(' ');
}

// The frame of the plot and its ticks: `ticks` as [{ at, label }] in data coordinates.
export function axes(area, { xTicks, yTicks, xLabel, yLabel }) {
  const group = svgElement('g', { class: 'axes' });
  group.append(
    svgElement('rect', {
      x: area.left,
      y: area.top,
      width: area.right - area.left,
      height: area.bottom - area.top,
      class: 'frame',
    }),
  );
  for (const { at, label } of xTicks) {
    const x = area.px(at);
    group.append(
      svgElement('line', { x1: x, x2: x, y1: area.bottom, y2: area.bottom + 6, class: 'tick' }),
      svgElement('text', { x, y: area.bottom + 24, 'text-anchor': 'middle', class: 'tick-label' }, label),
    );
  }
  for (const { at, label } of yTicks) {
    const y = area.py(at);
    group.append(
      svgElement('line', { x1: area.left - 6, x2: area.right, y1: y, y2: y, class: 'grid' }),
      svgElement('text', { x: area.left - 10, y: y + 6, 'text-anchor': 'end', class: 'tick-label' }, label),
    );
  }
  group.append(
    svgElement('text', { x: (area.left + area.right) / 2, y: area.bottom + 50, 'text-anchor': 'middle', class: 'axis-label' }, xLabel),
    svgElement(
      'text',
      { x: 18, y: (area.top + area.bottom) / 2, 'text-anchor': 'middle', class: 'axis-label', transform: `rotate(-90 18 ${(area.top + area.bottom) / 2})` },
      yLabel,
    ),
  );
  return group;
}
