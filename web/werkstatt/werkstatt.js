// The Werkstatt's one script for its three pages: each page's body names it
// (data-werkstatt="zahl"), and the single file, which holds all three as views, runs them all.
import { start as startNumber } from './zahl.js';
import { start as startQuadrature } from './quadratur.js';
import { start as startSeries } from './reihe.js';

const pages = { zahl: startNumber, reihe: startSeries, quadratur: startQuadrature };
for (const [name, start] of Object.entries(pages)) {
  if (document.querySelector(`[data-werkstatt="${name}"]`)) start();
}
