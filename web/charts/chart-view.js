// One interactive chart on uPlot: the curves on logarithmic axes, Real6 solid with filled
// points and double dashed with open ones, a box at the cursor with the values of the nearest
// point, and a click on that point handed to the page.
import uPlot from 'uplot';

const superscripts = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };

// 10^k as "10⁻¹²".
export function powerOfTen(exponent) {
  if (exponent === 0) return '1';
  if (exponent === 1) return '10';
  return `10${[...String(exponent)].map((c) => superscripts[c]).join('')}`;
}

const font = '15px system-ui, sans-serif';
const labelFont = 'bold 16px system-ui, sans-serif';

// The exponents from low to high in steps of every, for the ticks of the logarithmic y axis.
function exponents(low, high, every) {
  const ticks = [];
  for (let k = Math.ceil(low / every) * every; k <= Math.floor(high); k += every) ticks.push(k);
  return ticks;
}

// The reference lines of a chart (layout.references: [{ value, label }]): dotted and grey, with
// their label at the left end, drawn under the curves.
const drawReferences = (references) => (u) => {
  const { ctx } = u;
  const left = u.bbox.left;
  const right = u.bbox.left + u.bbox.width;
  ctx.save();
  ctx.strokeStyle = '#666';
  ctx.fillStyle = '#555';
  ctx.lineWidth = 1.5 * devicePixelRatio;
  ctx.setLineDash([3 * devicePixelRatio, 4 * devicePixelRatio]);
  ctx.font = `${14 * devicePixelRatio}px system-ui, sans-serif`;
  ctx.textBaseline = 'bottom';
  ctx.textAlign = 'left';
  for (const { value, label } of references) {
    const y = u.valToPos(Math.log10(value), 'y', true);
    ctx.beginPath();
    ctx.moveTo(left, y);
    ctx.lineTo(right, y);
    ctx.stroke();
    ctx.fillText(label, left + 8 * devicePixelRatio, y - 3 * devicePixelRatio);
  }
  ctx.restore();
};

// Every tenth point gets a marker, the double curve's between the Real6 curve's, so that both
// stay visible where the two coincide.
const markedPoints = (offset) => (u, seriesIndex, show) => {
  if (!show) return null;
  const values = u.data[seriesIndex];
  const marked = [];
  for (let i = offset; i < values.length; i += 10) if (values[i] != null) marked.push(i);
  return marked;
};

export class ChartView {
  // layout: { id, x: [...], curves: [{label, group, type, colour, values, rows}], xLabel, yLabel,
  //         xLog, yRange: [min, max], yEvery, describe(curve, i) -> lines, start(curve, i) -> address }
  constructor(container, layout, onStart) {
    this.layout = layout;
    this.hovered = null;
    this.tooltip = document.createElement('div');
    this.tooltip.className = 'chart-tooltip';
    this.tooltip.hidden = true;
    container.append(this.tooltip);

    const series = [{ label: layout.xName, value: (u, v) => (v == null ? '–' : String(v)) }];
    for (const curve of layout.curves) {
      const real6 = curve.type === 'real6';
      series.push({
        label: curve.label,
        stroke: curve.colour,
        width: real6 ? 2.5 : 2,
        dash: real6 ? undefined : [9, 6],
        spanGaps: false,
        points: {
          show: true,
          size: real6 ? 9 : 10,
          width: 2,
          fill: real6 ? curve.colour : '#ffffff',
          stroke: curve.colour,
          filter: markedPoints(real6 ? 0 : 5),
        },
        value: (u, v) => (v == null ? '–' : (10 ** v).toExponential(2)),
      });
    }
    const options = {
      width: Math.max(320, container.clientWidth),
      height: 440,
      series,
      scales: {
        x: layout.xLog ? { time: false, distr: 3, log: 10 } : { time: false, range: layout.xRange },
        // The y axis carries log10 of the error: uPlot's logarithmic scale finds no ticks over
        // the fifty decades of the series chart.
        y: { range: layout.yRange.map(Math.log10) },
      },
      axes: [
        {
          label: layout.xLabel,
          font,
          labelFont,
          // uPlot's own filter on a logarithmic axis keeps only exact powers of ten.
          ...(layout.xTicks ? { splits: () => layout.xTicks, filter: (u, ticks) => ticks, values: (u, ticks) => ticks.map(String) } : {}),
        },
        {
          label: layout.yLabel,
          font,
          labelFont,
          size: 80,
          splits: () => exponents(Math.log10(layout.yRange[0]), Math.log10(layout.yRange[1]), layout.yEvery ?? 1),
          values: (u, ticks) => ticks.map(powerOfTen),
        },
      ],
      cursor: { focus: { prox: 24 }, drag: { x: false, y: false } },
      focus: { alpha: 0.35 },
      legend: { live: true },
      hooks: { setCursor: [(u) => this.#follow(u)], drawAxes: [drawReferences(layout.references ?? [])] },
    };
    this.logValues = layout.curves.map((curve) => curve.values.map((v) => (v == null ? null : Math.log10(v))));
    this.plot = new uPlot(options, [layout.x, ...this.logValues], container);
    this.plot.over.addEventListener('click', () => {
      if (this.hovered) onStart(layout.start(this.hovered.curve, this.hovered.index));
    });
    this.plot.over.addEventListener('mouseleave', () => this.#hide());
    this.plot.over.style.cursor = 'pointer';
    new ResizeObserver(() => {
      const width = Math.max(320, container.clientWidth);
      if (width !== this.plot.width) this.plot.setSize({ width, height: 440 });
    }).observe(container);
  }

  // Shows the curves for which shown(curve) is true and hides the others.
  showWhere(shown) {
    this.layout.curves.forEach((curve, i) => {
      const visible = shown(curve);
      if (this.plot.series[i + 1].show !== visible) this.plot.setSeries(i + 1, { show: visible });
    });
  }

  // The nearest shown point in the cursor's column: its curve and index, or null.
  #nearest(u) {
    const index = u.cursor.idx;
    if (index == null || u.cursor.top == null || u.cursor.top < 0) return null;
    let best = null;
    this.layout.curves.forEach((curve, i) => {
      const value = this.logValues[i][index];
      if (value == null || !u.series[i + 1].show) return;
      const distance = Math.abs(u.valToPos(value, 'y') - u.cursor.top);
      if (!best || distance < best.distance) best = { curve, index, distance, value };
    });
    return best;
  }

  #follow(u) {
    const nearest = this.#nearest(u);
    if (!nearest) {
      this.#hide();
      return;
    }
    this.hovered = { curve: nearest.curve, index: nearest.index };
    const lines = this.layout.describe(nearest.curve, nearest.index);
    this.tooltip.replaceChildren(
      ...lines.map((line, i) => {
        const element = document.createElement(i === 0 ? 'strong' : 'div');
        element.textContent = line;
        return element;
      }),
    );
    this.tooltip.hidden = false;
    // In the coordinates of the chart's container, which holds the box.
    const over = u.over.getBoundingClientRect();
    const frame = this.tooltip.parentElement.getBoundingClientRect();
    const left = over.left - frame.left + u.valToPos(this.layout.x[nearest.index], 'x');
    const top = over.top - frame.top + u.valToPos(nearest.value, 'y');
    const flip = left > over.left - frame.left + over.width * 0.6;
    this.tooltip.style.left = `${flip ? left - this.tooltip.offsetWidth - 14 : left + 14}px`;
    this.tooltip.style.top = `${Math.max(0, top - this.tooltip.offsetHeight - 10)}px`;
  }

  #hide() {
    this.hovered = null;
    this.tooltip.hidden = true;
  }

  // For tests and tools: the curves as drawn, and where a point lies on the screen.
  state() {
    return {
      curves: this.layout.curves.map((curve, i) => ({
        label: curve.label,
        shown: this.plot.series[i + 1].show,
        points: curve.values.filter((v) => v != null).length,
      })),
      hovered: this.hovered ? { label: this.hovered.curve.label, index: this.hovered.index, text: this.tooltip.innerText } : null,
    };
  }

  pointPosition(label, index) {
    const curve = this.layout.curves.findIndex((c) => c.label === label);
    const value = curve < 0 ? null : this.logValues[curve][index];
    if (value == null) return null;
    const box = this.plot.over.getBoundingClientRect();
    return {
      x: box.left + this.plot.valToPos(this.layout.x[index], 'x'),
      y: box.top + this.plot.valToPos(value, 'y'),
    };
  }
}
