// One interactive chart on uPlot: the curves on a logarithmic or a linear y axis, Real6 thick
// with filled markers and double thin with open ones (every line solid: dashes break into
// confetti on a noisy curve), reference lines, laws and marks under or over them, a box with
// the values of the point under the pointer, and the start of the program from that point.
//
// A point counts as hit within hitRadius pixels of the pointer. With a mouse, the box follows
// the pointer from point to point and a click on a point starts the program; the box's own
// link does the same. On touch the first tap on a point shows its box and holds it, and the
// box's link, or a second tap on the same point, starts the program.
import uPlot from 'uplot';
import { powerOfTen } from '../src/number-text.js';

export const hitRadius = 12;

// A tick label with the minus sign "−".
export const withMinus = (text) => String(text).replace(/-/g, '−');

// The exponents from low to high in steps of every, for the ticks of a logarithmic y axis.
function exponents(low, high, every) {
  const ticks = [];
  for (let k = Math.ceil(low / every) * every; k <= Math.floor(high); k += every) ticks.push(k);
  return ticks;
}

// A marker of the given shape at (x, y), radius r, filled or open.
export function drawMarker(ctx, shape, x, y, r, filled) {
  ctx.beginPath();
  if (shape === 'square') {
    ctx.rect(x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7);
  } else if (shape === 'triangle') {
    ctx.moveTo(x, y - r * 1.1);
    ctx.lineTo(x + r, y + r * 0.75);
    ctx.lineTo(x - r, y + r * 0.75);
    ctx.closePath();
  } else if (shape === 'diamond') {
    ctx.moveTo(x, y - r * 1.15);
    ctx.lineTo(x + r * 1.05, y);
    ctx.lineTo(x, y + r * 1.15);
    ctx.lineTo(x - r * 1.05, y);
    ctx.closePath();
  } else {
    ctx.arc(x, y, r, 0, 2 * Math.PI);
  }
  if (filled) ctx.fill();
  else {
    ctx.save();
    ctx.fillStyle = '#ffffff';
    ctx.fill();
    ctx.restore();
  }
  ctx.stroke();
}

// The look of a curve: Real6 and the exact curves thick with filled markers, double thin with
// open ones, a band broad and pale without markers.
function curveStyle(curve) {
  if (curve.band) return { width: curve.width ?? 10, marker: null, filled: false };
  if (curve.type === 'exact') return { width: 2.5, marker: curve.marker, filled: true };
  if (curve.type === 'double') return { width: 1.5, marker: curve.marker, filled: false };
  return { width: 2.5, marker: curve.marker, filled: true };
}

// The legend's sample of a curve: a short line with its marker, as an inline SVG.
function legendSample(curve) {
  const style = curveStyle(curve);
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('width', '34');
  svg.setAttribute('height', '16');
  svg.setAttribute('viewBox', '0 0 34 16');
  svg.setAttribute('aria-hidden', 'true');
  svg.classList.add('legend-sample');
  const line = document.createElementNS(ns, 'line');
  for (const [name, value] of Object.entries({ x1: 1, y1: 8, x2: 33, y2: 8, stroke: curve.colour, 'stroke-width': Math.min(style.width, 8) })) {
    line.setAttribute(name, String(value));
  }
  svg.append(line);
  if (style.marker) {
    const shape = document.createElementNS(ns, 'path');
    shape.setAttribute('d', markerPath(style.marker, 17, 8, 4.5));
    shape.setAttribute('fill', style.filled ? curve.colour : '#ffffff');
    shape.setAttribute('stroke', curve.colour);
    shape.setAttribute('stroke-width', '1.8');
    svg.append(shape);
  }
  return svg;
}

// The marker's outline as an SVG path, the same shapes as drawMarker's.
function markerPath(shape, x, y, r) {
  const points = {
    square: [[-0.85, -0.85], [0.85, -0.85], [0.85, 0.85], [-0.85, 0.85]],
    triangle: [[0, -1.1], [1, 0.75], [-1, 0.75]],
    diamond: [[0, -1.15], [1.05, 0], [0, 1.15], [-1.05, 0]],
  }[shape];
  if (!points) return `M ${x - r} ${y} a ${r} ${r} 0 1 0 ${2 * r} 0 a ${r} ${r} 0 1 0 ${-2 * r} 0`;
  return `${points.map(([dx, dy], i) => `${i ? 'L' : 'M'} ${x + dx * r} ${y + dy * r}`).join(' ')} Z`;
}

export class ChartView {
  // layout: {
  //   x: [...], curves: [{ label, group, type, colour, marker, band, values, rows }],
  //   xName, xLabel, xLog, xRange, xTicks(width) -> [...], yLabel, yLog (default true), yRange,
  //   yEvery, references: [{ value, label, colour }], laws: [{ from, to, at(x), label }],
  //   verticals: [{ x, label, colour, width, row, side, shown() }], marks: [{ x, y }],
  //   markEvery, describe(curve, i) -> lines, action(curve, i) -> { text, address } or null }
  constructor(container, layout, onStart) {
    this.layout = layout;
    this.onStart = onStart;
    this.container = container;
    this.hovered = null;
    this.pinned = false;
    this.pointerType = 'mouse';
    this.yLog = layout.yLog !== false;
    this.toAxis = this.yLog ? (v) => (v == null ? null : Math.log10(v)) : (v) => v;

    this.tooltip = document.createElement('div');
    this.tooltip.className = 'chart-tooltip';
    this.tooltip.hidden = true;
    this.ring = document.createElement('div');
    this.ring.className = 'chart-hit';
    this.ring.hidden = true;
    container.append(this.tooltip, this.ring);

    this.axisValues = layout.curves.map((curve) => curve.values.map((v) => this.toAxis(v)));
    this.plot = new uPlot(this.#options(container), [layout.x, ...this.axisValues], container);
    this.#decorateLegend();
    this.#referenceKey();
    container.classList.toggle('narrow', this.plot.width < 600);
    this.#listen();
    new ResizeObserver(() => {
      const { width, height } = this.#size(container);
      if (width !== this.plot.width || height !== this.plot.height) {
        this.plot.setSize({ width, height });
        container.classList.toggle('narrow', width < 600);
        this.#hide();
      }
    }).observe(container);
  }

  #size(container) {
    const width = Math.max(300, container.clientWidth);
    return { width, height: width < 600 ? 340 : 460 };
  }

  #options(container) {
    const { layout } = this;
    const { width, height } = this.#size(container);
    const narrow = width < 600;
    const font = `${narrow ? 12 : 16}px system-ui, sans-serif`;
    const labelFont = `bold ${narrow ? 13 : 17}px system-ui, sans-serif`;
    const series = [{ label: layout.xName, value: (u, v) => (v == null ? '–' : String(v)) }];
    for (const curve of layout.curves) {
      const style = curveStyle(curve);
      series.push({
        label: curve.label,
        stroke: curve.band ? `${curve.colour}aa` : curve.colour,
        width: style.width,
        spanGaps: false,
        points: { show: false },
        value: (u, v) => (v == null ? '–' : this.yLog ? (10 ** v).toExponential(2) : v.toFixed(2)),
      });
    }
    const yTicks = (u) => {
      const [low, high] = layout.yRange;
      if (!this.yLog) {
        const ticks = [];
        for (let v = low; v <= high + 1e-9; v += layout.yEvery) ticks.push(v);
        return ticks;
      }
      return exponents(Math.log10(low), Math.log10(high), layout.yEvery ?? 1);
    };
    return {
      width,
      height,
      series,
      scales: {
        x: layout.xLog ? { time: false, distr: 3, log: 10, range: layout.xRange } : { time: false, range: layout.xRange },
        // A logarithmic y axis carries log10 of the value: uPlot's own logarithmic scale finds no
        // ticks over the fifty decades of the series chart.
        y: { range: this.yLog ? layout.yRange.map(Math.log10) : layout.yRange },
      },
      axes: [
        {
          label: layout.xLabel,
          font,
          labelFont,
          size: narrow ? 40 : 50,
          ...(layout.xTicks
            ? {
                splits: (u) => layout.xTicks(u.width),
                // uPlot's own filter on a logarithmic axis keeps only exact powers of ten.
                filter: (u, ticks) => ticks,
              }
            : {}),
          values: (u, ticks) => ticks.map((t) => withMinus(t)),
        },
        {
          label: narrow ? (layout.yLabelNarrow ?? layout.yLabel) : layout.yLabel,
          font,
          labelFont,
          size: narrow ? 52 : 80,
          gap: 4,
          splits: yTicks,
          values: (u, ticks) => ticks.map((t) => (this.yLog ? powerOfTen(t) : withMinus(t))),
        },
      ],
      cursor: { points: { show: false }, drag: { x: false, y: false }, focus: { prox: hitRadius } },
      focus: { alpha: 0.35 },
      legend: { live: true, markers: { show: true } },
      hooks: {
        setCursor: [(u) => this.#follow(u)],
        drawAxes: [(u) => this.#drawUnder(u)],
        draw: [(u) => this.#drawOver(u)],
      },
    };
  }

  // The legend: each entry's sample shows the curve's line and its marker, filled or open.
  #decorateLegend() {
    const markers = this.plot.root.querySelectorAll('.u-legend .u-series .u-marker');
    markers.forEach((marker, i) => {
      if (i === 0) return; // the x column
      const curve = this.layout.curves[i - 1];
      marker.replaceChildren(legendSample(curve));
      marker.classList.add('with-sample');
    });
  }

  // The names of the reference lines, under the chart, for a narrow screen, where the chart
  // has no room for them.
  #referenceKey() {
    const named = (this.layout.references ?? []).filter((reference) => reference.label);
    if (named.length === 0) return;
    const key = document.createElement('ul');
    key.className = 'reference-key';
    for (const { label, colour = '#555555' } of named) {
      const item = document.createElement('li');
      const sample = document.createElement('span');
      sample.className = 'reference-sample';
      sample.style.borderTopColor = colour;
      sample.setAttribute('aria-hidden', 'true');
      item.append(sample, label);
      key.append(item);
    }
    this.container.append(key);
  }

  // The reference lines and laws, under the curves.
  #drawUnder(u) {
    const { ctx } = u;
    const scale = devicePixelRatio;
    const left = u.bbox.left;
    const right = u.bbox.left + u.bbox.width;
    const narrow = u.width < 600;
    ctx.save();
    ctx.font = `${(narrow ? 12 : 16) * scale}px system-ui, sans-serif`;
    ctx.textBaseline = 'bottom';
    ctx.textAlign = 'left';
    const lineHeight = 19 * scale;
    for (const { value, label, colour = '#555555', above = false, width = 1.5 } of this.layout.references ?? []) {
      const y = u.valToPos(this.toAxis(value), 'y', true);
      ctx.strokeStyle = colour;
      ctx.fillStyle = colour;
      ctx.lineWidth = width * scale;
      ctx.beginPath();
      ctx.moveTo(left, y);
      ctx.lineTo(right, y);
      ctx.stroke();
      // Below the line (or above it), at its left end; on a narrow screen the key under the
      // chart names the lines instead.
      if (!label || narrow) continue;
      ctx.fillText(label, left + 6 * scale, above ? y - 3 * scale : y + lineHeight);
    }
    for (const law of this.layout.laws ?? []) {
      ctx.strokeStyle = '#555555';
      ctx.fillStyle = '#444444';
      ctx.lineWidth = 2 * scale;
      ctx.beginPath();
      const steps = 40;
      let last = null;
      for (let s = 0; s <= steps; s++) {
        const n = law.from * (law.to / law.from) ** (s / steps);
        const point = [u.valToPos(n, 'x', true), u.valToPos(this.toAxis(law.at(n)), 'y', true)];
        if (s === 0) ctx.moveTo(...point);
        else ctx.lineTo(...point);
        last = point;
      }
      ctx.stroke();
      ctx.fillText(law.label, last[0] + 6 * scale, last[1] - 2 * scale);
    }
    // Lines at an x across the chart, each named at the top (in its row of names, on its side).
    ctx.textBaseline = 'top';
    for (const line of this.layout.verticals ?? []) {
      if (line.shown && !line.shown()) continue;
      const x = u.valToPos(line.x, 'x', true);
      ctx.strokeStyle = line.colour;
      ctx.fillStyle = line.colour;
      ctx.lineWidth = (line.width ?? 2) * scale;
      ctx.beginPath();
      ctx.moveTo(x, u.bbox.top);
      ctx.lineTo(x, u.bbox.top + u.bbox.height);
      ctx.stroke();
      ctx.textAlign = line.side === 'left' ? 'right' : 'left';
      const gap = (line.side === 'left' ? -5 : 5) * scale;
      ctx.fillText(line.label, x + gap, u.bbox.top + (4 + (line.row ?? 0) * 19) * scale);
    }
    ctx.restore();
  }

  // The markers on the shown curves (every markEvery-th sample, the double curve's between the
  // Real6 curve's, so that both show where the two coincide) and the marks.
  #drawOver(u) {
    const { ctx } = u;
    const scale = devicePixelRatio;
    const every = (this.layout.markEvery ?? 10) * (u.width < 600 ? 2 : 1);
    const radius = (u.width < 600 ? 3.5 : 4.5) * scale;
    ctx.save();
    ctx.beginPath();
    ctx.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
    ctx.clip();
    this.layout.curves.forEach((curve, c) => {
      const style = curveStyle(curve);
      if (!style.marker || !u.series[c + 1].show) return;
      ctx.strokeStyle = curve.colour;
      ctx.fillStyle = curve.colour;
      ctx.lineWidth = 1.8 * scale;
      const offset = curve.type === 'double' ? Math.floor(every / 2) : 0;
      const values = this.axisValues[c];
      for (let i = offset; i < values.length; i += every) {
        if (values[i] == null) continue;
        drawMarker(ctx, style.marker, u.valToPos(this.layout.x[i], 'x', true), u.valToPos(values[i], 'y', true), radius, style.filled);
      }
    });
    ctx.strokeStyle = '#000000';
    ctx.lineWidth = 2.5 * scale;
    for (const mark of this.layout.marks ?? []) {
      if (mark.shown && !mark.shown()) continue;
      ctx.beginPath();
      ctx.arc(u.valToPos(mark.x, 'x', true), u.valToPos(this.toAxis(mark.y), 'y', true), (u.width < 600 ? 9 : 13) * scale, 0, 2 * Math.PI);
      ctx.stroke();
    }
    ctx.restore();
  }

  #listen() {
    const over = this.plot.over;
    over.addEventListener('pointerdown', (event) => {
      this.pointerType = event.pointerType || 'mouse';
    });
    over.addEventListener('click', (event) => this.#clicked(event));
    over.addEventListener('mouseleave', () => {
      if (!this.pinned) this.#hideSoon();
    });
    this.tooltip.addEventListener('mouseenter', () => clearTimeout(this.hideTimer));
    this.tooltip.addEventListener('mouseleave', () => {
      if (!this.pinned) this.#hideSoon();
    });
    over.style.cursor = 'crosshair';
  }

  // The nearest shown point within hitRadius of (left, top) in the plot's CSS pixels, or null.
  #hit(left, top) {
    const u = this.plot;
    if (left == null || top == null || left < 0 || top < 0) return null;
    const x = u.posToVal(left, 'x');
    let best = null;
    this.layout.curves.forEach((curve, c) => {
      if (!u.series[c + 1].show) return;
      const values = this.axisValues[c];
      const near = this.#nearestIndex(x);
      for (let i = Math.max(0, near - 4); i <= Math.min(values.length - 1, near + 4); i++) {
        if (values[i] == null) continue;
        const dx = u.valToPos(this.layout.x[i], 'x') - left;
        const dy = u.valToPos(values[i], 'y') - top;
        const distance = Math.hypot(dx, dy);
        if (distance <= hitRadius && (!best || distance < best.distance)) best = { curve, index: i, distance, value: values[i] };
      }
    });
    return best;
  }

  #nearestIndex(x) {
    const xs = this.layout.x;
    let best = 0;
    for (let i = 1; i < xs.length; i++) if (Math.abs(xs[i] - x) < Math.abs(xs[best] - x)) best = i;
    return best;
  }

  #follow(u) {
    if (this.pinned) return;
    const hit = this.#hit(u.cursor.left, u.cursor.top);
    if (!hit) {
      if (this.hovered) this.#hideSoon();
      return;
    }
    clearTimeout(this.hideTimer);
    this.#show(hit);
  }

  #clicked(event) {
    const box = this.plot.over.getBoundingClientRect();
    const hit = this.#hit(event.clientX - box.left, event.clientY - box.top);
    if (this.pointerType === 'touch') {
      if (!hit) {
        this.#hide();
      } else if (this.pinned && this.hovered?.curve === hit.curve && this.hovered.index === hit.index) {
        this.#start(hit.curve, hit.index);
      } else {
        this.#show(hit);
        this.pinned = true;
        this.tooltip.classList.add('pinned');
      }
      return;
    }
    if (hit) this.#start(hit.curve, hit.index);
  }

  #start(curve, index) {
    const action = this.layout.action(curve, index);
    if (action) this.onStart(action.address);
  }

  #show(hit) {
    this.hovered = { curve: hit.curve, index: hit.index };
    const lines = this.layout.describe(hit.curve, hit.index);
    const action = this.layout.action(hit.curve, hit.index);
    const children = lines.map((line, i) => {
      const element = document.createElement(i === 0 ? 'strong' : 'div');
      element.textContent = line;
      return element;
    });
    if (action) {
      const link = document.createElement('a');
      link.className = 'chart-start';
      link.href = action.address;
      link.textContent = action.text;
      link.addEventListener('click', (event) => {
        event.preventDefault();
        this.onStart(action.address);
      });
      children.push(link);
    }
    this.tooltip.replaceChildren(...children);
    this.tooltip.hidden = false;
    // In the coordinates of the chart's container, which holds the box; kept inside it.
    const u = this.plot;
    const over = u.over.getBoundingClientRect();
    const frame = this.container.getBoundingClientRect();
    const px = over.left - frame.left + u.valToPos(this.layout.x[hit.index], 'x');
    const py = over.top - frame.top + u.valToPos(hit.value, 'y');
    this.ring.hidden = false;
    this.ring.style.left = `${px}px`;
    this.ring.style.top = `${py}px`;
    const width = this.tooltip.offsetWidth;
    const height = this.tooltip.offsetHeight;
    let left = px > frame.width * 0.55 ? px - width - 16 : px + 16;
    left = Math.max(0, Math.min(left, frame.width - width));
    let top = py - height - 12;
    if (top < 0) top = py + 16;
    this.tooltip.style.left = `${left}px`;
    this.tooltip.style.top = `${top}px`;
  }

  #hideSoon() {
    clearTimeout(this.hideTimer);
    this.hideTimer = setTimeout(() => this.#hide(), 400);
  }

  #hide() {
    clearTimeout(this.hideTimer);
    this.hovered = null;
    this.pinned = false;
    this.tooltip.classList.remove('pinned');
    this.tooltip.hidden = true;
    this.ring.hidden = true;
  }

  // Shows the curves for which shown(curve) is true and hides the others.
  showWhere(shown) {
    this.layout.curves.forEach((curve, i) => {
      const visible = shown(curve);
      if (this.plot.series[i + 1].show !== visible) this.plot.setSeries(i + 1, { show: visible });
    });
    this.plot.redraw(false, false);
  }

  // For tests and tools: the curves as drawn, and where a point lies on the screen.
  state() {
    return {
      curves: this.layout.curves.map((curve, i) => ({
        label: curve.label,
        shown: this.plot.series[i + 1].show,
        points: this.axisValues[i].filter((v) => v != null).length,
      })),
      hovered: this.hovered ? { label: this.hovered.curve.label, index: this.hovered.index, text: this.tooltip.innerText, pinned: this.pinned } : null,
    };
  }

  pointPosition(label, index) {
    const curve = this.layout.curves.findIndex((c) => c.label === label);
    const value = curve < 0 ? null : this.axisValues[curve][index];
    if (value == null) return null;
    const box = this.plot.over.getBoundingClientRect();
    return {
      x: box.left + this.plot.valToPos(this.layout.x[index], 'x'),
      y: box.top + this.plot.valToPos(value, 'y'),
    };
  }
}
