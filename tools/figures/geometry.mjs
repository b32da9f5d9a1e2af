// SPDX-License-Identifier: GPL-3.0-or-later
// Computes the geometry of the physics drawings from their physics and writes it
// into their sources in assets/src, so that the drawings are exact and a reader
// can check every number (foci, equal areas, range and apex, time constant…).
//
// Each source keeps its texts and styles by hand; this script only rewrites the
// text between a begin and an end marker:
//   <!-- begin shapes -->  …  <!-- end shapes -->     SVG elements
//   /* begin places */     …  /* end places */        CSS positions of the labels
// Labels are placed by their centre (left/top) unless their class says otherwise.
//
// Usage: node tools/figures/geometry.mjs            rewrite the sources
//        node tools/figures/geometry.mjs --check    exit 1 if a source is out of date
// After a rewrite, render the pictures again: tools/render-pictures NAME…

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const srcDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../assets/src');

// ---- Drawing helpers (SVG user units are display pixels) ------------------

// The one red and one blue of every arrow and label, and the dark ink of curves.
const RED = '#d00000', BLUE = '#0040c0', NAVY = '#1a1a80';

const num = (v) => String(Math.round(v * 10) / 10 || 0);
const pt = ([x, y]) => `${num(x)} ${num(y)}`;
const add = ([x, y], [u, v], k = 1) => [x + k * u, y + k * v];
const sub = ([x, y], [u, v]) => [x - u, y - v];
const len = ([x, y]) => Math.hypot(x, y);
const unit = (v) => { const l = len(v); return [v[0] / l, v[1] / l]; };
const dot = ([x, y], [u, v]) => x * u + y * v;
const perp = ([x, y]) => [-y, x];

function polyline(points, attrs) {
  return `<path d="M${points.map(pt).join(' L')}" fill="none" ${attrs}/>`;
}

// An arrow from `from` to `to`: a shaft and a notched head whose tip is exactly at `to`.
function arrow(from, to, color, { width = 2, head = 10, spread = 4, dash = '' } = {}) {
  const u = unit(sub(to, from));
  const base = add(to, u, -head);
  const n = perp(u);
  const dashAttr = dash ? ` stroke-dasharray="${dash}"` : '';
  return `<path d="M${pt(from)} L${pt(add(base, u, 2))}" stroke="${color}" stroke-width="${width}"${dashAttr}/>` +
         `<path d="M${pt(to)} L${pt(add(base, n, spread))} L${pt(add(base, u, head * 0.25))} L${pt(add(base, n, -spread))} Z" fill="${color}"/>`;
}

// A dimension line with a head at each end.
function dimension(a, b, color, opts = {}) {
  const mid = add(a, sub(b, a), 0.5);
  return arrow(mid, a, color, opts) + arrow(mid, b, color, opts);
}

const line = (a, b, attrs) => `<path d="M${pt(a)} L${pt(b)}" ${attrs}/>`;
const circle = ([x, y], r, attrs) => `<circle cx="${num(x)}" cy="${num(y)}" r="${num(r)}" ${attrs}/>`;
const place = (id, [x, y]) => `#${id} { left: ${num(x)}px; top: ${num(y)}px; }`;
const comment = (text) => `<!-- ${text} -->`;

// Samples a parametric curve into a polyline path.
function curve(f, t0, t1, steps, attrs) {
  const points = [];
  for (let i = 0; i <= steps; i++) points.push(f(t0 + (t1 - t0) * i / steps));
  return polyline(points, attrs);
}

// A parabola y = f(x) from x0 to x1 (f quadratic, slope its derivative), drawn exactly as a quadratic
// Bézier whose control point is where the tangents at both ends meet; `S` maps to the screen.
function parabola(f, slope, x0, x1, S, attrs) {
  const control = [(x0 + x1) / 2, f(x0) + slope(x0) * (x1 - x0) / 2];
  return `<path d="M${pt(S([x0, f(x0)]))} Q${pt(S(control))} ${pt(S([x1, f(x1)]))}" fill="none" ${attrs}/>`;
}

// Shoelace area of a closed polygon.
function polygonArea(points) {
  let s = 0;
  for (let i = 0; i < points.length; i++) {
    const [x1, y1] = points[i], [x2, y2] = points[(i + 1) % points.length];
    s += x1 * y2 - x2 * y1;
  }
  return Math.abs(s) / 2;
}

// ---- Form6_Image5: speed of a body falling in air, v = vL (1 − e^(−t/τ)) -----

// Deterministic scatter of the measured points (a fixed linear congruential sequence).
function* scatter(seed) {
  let s = seed;
  for (;;) { s = (s * 1103515245 + 12345) % 2147483648; yield s / 2147483648 - 0.5; }
}

function speedGraph() {
  const vLimit = 2.0, tau = 0.35;                 // m/s, s
  // The program shows only the top-left 349 × 249 of the picture: the graph and
  // all its numbers fit in that part.
  const O = [46, 220], perSecond = 176, perMetrePerSecond = 82;
  const X = (t) => O[0] + perSecond * t, Y = (v) => O[1] - perMetrePerSecond * v;
  const speed = (t) => vLimit * (1 - Math.exp(-t / tau));
  const tEnd = 1.6, vTop = 2.25;
  const shapes = [comment(`v(t) = ${vLimit}·(1 − e^(−t/${tau})); t: ${perSecond} px per s, v: ${perMetrePerSecond} px per m/s, origin at ${pt(O)}`)];

  shapes.push(comment('grid: every 0.1 s and 0.25 m/s, stronger every 0.2 s and 0.5 m/s'));
  for (let i = 1; i <= 16; i++) {
    const major = i % 2 === 0;
    shapes.push(line([X(i / 10), Y(0)], [X(i / 10), Y(vTop)], `stroke="${major ? '#c9b48a' : '#e0d3b4'}" stroke-width="1"`));
  }
  for (let i = 1; i <= 9; i++) {
    const major = i % 2 === 0;
    shapes.push(line([X(0), Y(i / 4)], [X(tEnd), Y(i / 4)], `stroke="${major ? '#c9b48a' : '#e0d3b4'}" stroke-width="1"`));
  }

  shapes.push(comment('axes with their ticks'));
  shapes.push(arrow([X(0), Y(0)], [X(0), Y(vTop) - 12], '#000', { width: 1.3, head: 9, spread: 3.5 }));
  shapes.push(arrow([X(0), Y(0)], [X(tEnd) + 11, Y(0)], '#000', { width: 1.3, head: 9, spread: 3.5 }));
  for (let i = 1; i <= 8; i++) shapes.push(line([X(i / 5), Y(0)], [X(i / 5), Y(0) + 4], 'stroke="#000" stroke-width="1"'));
  for (let i = 1; i <= 4; i++) shapes.push(line([X(0) - 4, Y(i / 2)], [X(0), Y(i / 2)], 'stroke="#000" stroke-width="1"'));

  shapes.push(comment(`limit speed ${vLimit} m/s and time constant τ = ${tau} s, where the tangent at the origin meets it`));
  shapes.push(line([X(0), Y(vLimit)], [X(tEnd), Y(vLimit)], 'stroke="#00a000" stroke-width="1.6"'));
  shapes.push(line([X(tau), Y(0)], [X(tau), Y(vLimit)], 'stroke="#00a000" stroke-width="1.6"'));
  const tangentEnd = 0.4;                          // slope vLimit/τ at the origin
  shapes.push(line([X(0), Y(0)], [X(tangentEnd), Y(vLimit * tangentEnd / tau)], 'stroke="#000" stroke-width="1.4"'));

  shapes.push(comment('the model curve'));
  shapes.push(curve((t) => [X(t), Y(speed(t))], 0, tEnd, 80, `stroke="${RED}" stroke-width="2.2" stroke-linejoin="round"`));

  shapes.push(comment('measured points every 0.05 s, scattered by up to ±0.05 m/s about the curve'));
  const noise = scatter(20);
  for (let i = 1; i <= 31; i++) {
    const t = i * 0.05, p = [X(t), Y(speed(t) + 0.1 * noise.next().value)];
    shapes.push(`<path d="M${pt(add(p, [-3, -3]))} L${pt(add(p, [3, 3]))} M${pt(add(p, [-3, 3]))} L${pt(add(p, [3, -3]))}" stroke="${NAVY}" stroke-width="1.4"/>`);
  }

  const places = [
    place('tau', [X(tau) + 9, Y(0) - 11]),
    place('title-v', [X(0), 14]),
    place('title-t', [X(tEnd) + 8, Y(0) - 12]),
    place('v0', [X(0) - 8, Y(0)]),
  ];
  for (let i = 1; i <= 4; i++) places.push(place(`v${i}`, [X(0) - 7, Y(i / 2)]));
  for (let i = 1; i <= 8; i++) places.push(place(`t${i}`, [X(i / 5), Y(0) + 17]));
  return { shapes, places };
}

// ---- Form6_Image7: forces on a ball falling at its limit speed --------------

function fallingBall() {
  const G = [50, 100], r = 16;
  const drag = 64, thrust = 30, weight = drag + thrust;   // at the limit speed P = F + π
  const fFrom = add(G, [-6, 0]), piFrom = add(G, [6, 0]);
  const zX = 100;
  return {
    shapes: [
      circle(G, r, 'fill="url(#ball)"'),
      comment(`at the limit speed the forces balance: P = F + π (${weight} = ${drag} + ${thrust} px)`),
      arrow(fFrom, add(fFrom, [0, -drag]), RED, { width: 2.4 }),
      arrow(piFrom, add(piFrom, [0, -thrust]), BLUE, { width: 2.4 }),
      arrow(G, add(G, [0, weight]), '#00a000', { width: 2.4 }),
      circle(G, 2, 'fill="#fff"'),
      comment('the vertical axis, oriented downwards'),
      arrow([zX, 16], [zX, 206], '#000', { width: 1.6, head: 10, spread: 4 }),
    ],
    places: [
      place('F', [fFrom[0] - 13, G[1] - drag + 8]),
      place('pi', [piFrom[0] + 12, G[1] - thrust - 2]),
      place('P', [G[0] + 14, G[1] + weight - 8]),
      place('Z', [zX + 12, 199]),
    ],
  };
}

// ---- Form9_Image8: an electron changing orbit --------------------------------

function atom() {
  const nucleus = [32, 80.5], inner = 60, outer = 118;
  const onOrbit = (r, deg) => add(nucleus, [r * Math.cos(deg * Math.PI / 180), -r * Math.sin(deg * Math.PI / 180)]);
  const arc = (r, deg) => `<path d="M${pt(onOrbit(r, deg))} A${num(r)} ${num(r)} 0 0 1 ${pt(onOrbit(r, -deg))}" fill="none" stroke="#222" stroke-width="3"/>`;
  // A curved arrow: quadratic Bézier bulging away from the nucleus side, head along its end tangent.
  const bent = (from, to, bulge, color) => {
    const mid = add(from, sub(to, from), 0.5);
    const control = add(mid, unit(perp(sub(to, from))), bulge);
    const endDir = unit(sub(to, control));
    const head = 13, base = add(to, endDir, -head);
    return `<path d="M${pt(from)} Q${pt(control)} ${pt(add(base, endDir, 2))}" fill="none" stroke="${color}" stroke-width="3.4"/>` +
           arrow(add(base, endDir, -1), to, color, { width: 3.4, head, spread: 6.5 });
  };
  const absorbFrom = onOrbit(inner + 5, 36), absorbTo = onOrbit(outer - 5, 22);
  const emitFrom = onOrbit(outer - 5, -22), emitTo = onOrbit(inner + 5, -36);
  return {
    shapes: [
      comment(`orbits of radius ${inner} px and ${outer} px about the nucleus`),
      arc(inner, 62), arc(outer, 29),
      circle(onOrbit(inner, 0), 5, 'fill="#000"'),
      circle(onOrbit(outer, 0), 5, 'fill="#000"'),
      circle(nucleus, 12, `fill="#ffd9d9" stroke="${RED}" stroke-width="2"`),
      comment('absorption: inner to outer orbit above; emission: outer to inner orbit below'),
      bent(absorbFrom, absorbTo, -15, BLUE),
      bent(emitFrom, emitTo, -15, RED),
    ],
    // The words sit above and below the arrows, in the corners the arcs leave free.
    places: [
      place('plus', nucleus),
      place('absorbs', [89, 12]),
      place('emits', [89, 145]),
    ],
  };
}

// ---- Form10_Image1: tangential and normal components of the acceleration ----

function accelerationComponents() {
  // Drawn in axes with the origin O at the bottom left and Y upwards.
  const O = [40, 340];
  const S = ([x, y]) => [O[0] + x, O[1] - y];              // axis units to screen px
  const M = [140, 140], slope = 0.5, bend = 0.0045;          // y = yM + slope (x − xM) + bend (x − xM)²
  const y = (x) => M[1] + slope * (x - M[0]) + bend * (x - M[0]) ** 2;
  const T = unit([1, slope]);                               // tangent, direction of motion
  const N = perp(T);                                        // normal towards the concave side (bend > 0: above)
  const aT = 80, aN = 52;
  const a = add([0, 0], T, aT).map((v, i) => v + aN * N[i]);
  const tip = add(M, a);
  const tipT = add(M, T, aT), tipN = add(M, N, aN);
  const dashed = 'stroke="#555" stroke-width="1" stroke-dasharray="4 3"';
  const purple = '#8a00b8', green = '#00a000';
  return {
    shapes: [
      comment(`trajectory y = ${M[1]} + ${slope}·(x − ${M[0]}) + ${bend}·(x − ${M[0]})², point M = (${M}) in axis px`),
      comment(`a = ${aT}·T + ${aN}·N: |a| = ${num(len(a))} px, aX = ${num(a[0])} px, aY = ${num(a[1])} px`),
      comment('axes'),
      arrow(S([0, 0]), S([296, 0]), '#000', { width: 1.4 }),
      arrow(S([0, 0]), S([0, 322]), '#000', { width: 1.4 }),
      comment('tangent and normal through M'),
      line(S(add(M, T, -125)), S(add(M, T, 150)), 'stroke="#888" stroke-width="1.2"'),
      line(S(add(M, N, -70)), S(add(M, N, 115)), 'stroke="#888" stroke-width="1.2"'),
      comment('the trajectory'),
      parabola(y, (x) => slope + 2 * bend * (x - M[0]), 58, 284, S, `stroke="${NAVY}" stroke-width="2.6" stroke-linecap="round"`),
      comment('construction lines: a projected on the tangent, the normal and the axes'),
      line(S(tip), S(tipT), dashed), line(S(tip), S(tipN), dashed),
      line(S(M), S([M[0], 0]), dashed), line(S(tip), S([tip[0], 0]), dashed),
      line(S(M), S([0, M[1]]), dashed), line(S(tip), S([0, tip[1]]), dashed),
      comment('components along the axes'),
      arrow(S([M[0], 0]), S([tip[0], 0]), purple, { width: 3 }),
      arrow(S([0, M[1]]), S([0, tip[1]]), purple, { width: 3 }),
      comment('tangential and normal components, then the acceleration'),
      arrow(S(M), S(tipT), green, { width: 2.6 }),
      arrow(S(M), S(tipN), green, { width: 2.6 }),
      arrow(S(M), S(tip), RED, { width: 2.8, head: 11 }),
      circle(S(M), 3.5, `fill="${NAVY}"`),
    ],
    places: [
      place('a', add(S(tip), [-4, -14])),
      place('aT', add(S(tipT), [8, 14])),
      place('aN', add(S(tipN), [-18, -2])),
      place('aX', add(S([(M[0] + tip[0]) / 2, 0]), [0, 18])),
      place('aY', add(S([0, (M[1] + tip[1]) / 2]), [-19, 0])),
      place('M', add(S(M), [17, 8])),
      place('O', add(S([0, 0]), [-12, 10])),
      place('X', add(S([296, 0]), [-4, 16])),
      place('Y', add(S([0, 322]), [14, 4])),
    ],
  };
}

// ---- Form11_Image1 and Form12_Image1: Kepler's ellipse -----------------------

function ellipseOf(centre, a, b) {
  const c = Math.sqrt(a * a - b * b);                // foci: c² = a² − b²
  return { centre, a, b, c, e: c / a, F1: add(centre, [-c, 0]), F2: add(centre, [c, 0]),
           at: (E) => add(centre, [a * Math.cos(E), -b * Math.sin(E)]) };
}

const dotted = (el, color) =>
  `<ellipse cx="${num(el.centre[0])}" cy="${num(el.centre[1])}" rx="${el.a}" ry="${el.b}" fill="none" stroke="${color}" stroke-width="2.2" stroke-linecap="round" stroke-dasharray="0 6"/>`;

function firstLaw() {
  const el = ellipseOf([196, 150], 170, 112);
  const vertex = add(el.centre, [el.a, 0]);
  const grey = 'stroke="#9a9a9a" stroke-width="1"';
  const cY = el.centre[1] + 16, aY = el.centre[1] - 14;
  const sunRays = [];
  for (let k = 0; k < 8; k++) {
    const d = [Math.cos(k * Math.PI / 4), Math.sin(k * Math.PI / 4)];
    sunRays.push(line(add(el.F1, d, 10), add(el.F1, d, 15), 'stroke="#ffd000" stroke-width="2" stroke-linecap="round"'));
  }
  return {
    shapes: [
      comment(`a = ${el.a} px, b = ${el.b} px, c = √(a² − b²) = ${num(el.c)} px, e = ${el.e.toFixed(3)}`),
      line(add(el.centre, [-el.a - 12, 0]), add(el.centre, [el.a + 12, 0]), grey),
      line(add(el.centre, [0, -el.b - 10]), add(el.centre, [0, el.b + 10]), grey),
      dotted(el, '#8fd0ff'),
      comment('the Sun at the focus F1'),
      ...sunRays,
      circle(el.F1, 8, 'fill="#ffd000" stroke="#ff9c00" stroke-width="1.5"'),
      comment('the empty focus F2 and the centre O'),
      circle(el.F2, 3.5, 'fill="#fff"'),
      circle(el.centre, 3, 'fill="#fff"'),
      comment('c from F1 to O'),
      line([el.F1[0], el.centre[1] + 9], [el.F1[0], cY + 4], 'stroke="#fff" stroke-width="0.8"'),
      line([el.centre[0], el.centre[1] + 5], [el.centre[0], cY + 4], 'stroke="#fff" stroke-width="0.8"'),
      dimension([el.F1[0], cY], [el.centre[0], cY], '#fff', { width: 1.2, head: 8, spread: 3 }),
      comment('a, the half major axis, from O to the vertex'),
      line([vertex[0], el.centre[1] - 4], [vertex[0], aY - 4], `stroke="${RED}" stroke-width="0.8"`),
      dimension([el.centre[0], aY], [vertex[0], aY], RED, { width: 1.6, head: 9, spread: 3.5 }),
    ],
    places: [
      place('sun', add(el.F1, [0, -30])),
      place('F1', add(el.F1, [-16, 16])),
      place('O', add(el.centre, [-11, -12])),
      place('c', [(el.F1[0] + el.centre[0]) / 2, cY + 13]),
      place('F2', add(el.F2, [0, 17])),
      place('empty', add(el.F2, [-12, 36])),
      place('a', [(el.centre[0] + vertex[0]) / 2, aY - 15]),
    ],
  };
}

// Kepler's equation M = E − e·sin E, solved for the eccentric anomaly E.
function eccentricAnomaly(meanAnomaly, e) {
  let E = meanAnomaly;
  for (let i = 0; i < 50; i++) E -= (E - e * Math.sin(E) - meanAnomaly) / (1 - e * Math.cos(E));
  return E;
}

function secondLaw() {
  const el = ellipseOf([211.5, 130.5], 195, 120);
  // The Sun sits at F1 (left), so the near end of the orbit is the left vertex.
  // From the focus the swept area is (a·b/2)·ΔM, so equal spans of mean anomaly give equal areas.
  const span = 0.25;
  const fromSun = (E) => el.at(Math.PI - E);          // E measured from the near end
  const sectorPoints = (m0, m1) => {
    const pts = [el.F1];
    for (let i = 0; i <= 200; i++) pts.push(fromSun(eccentricAnomaly(m0 + (m1 - m0) * i / 200, el.e)));
    return pts;
  };
  const near = sectorPoints(-span / 2, span / 2);
  const far = sectorPoints(Math.PI - 0.35 - span, Math.PI - 0.35);      // kept above the axis, clear of O and F2
  const expected = el.a * el.b / 2 * span;
  const nearArea = polygonArea(near), farArea = polygonArea(far);
  if (Math.abs(nearArea - farArea) > 0.005 * expected) throw new Error('the two sectors of the second law differ');
  // Drawn as the two radii from F1 and the arc of the ellipse between them (clockwise on screen).
  const sector = (pts) => `<path d="M${pt(el.F1)} L${pt(pts[1])} A${el.a} ${el.b} 0 0 1 ${pt(pts[pts.length - 1])} Z" ` +
                          `fill="${RED}" stroke="${RED}" stroke-width="1" stroke-linejoin="round"/>`;
  const grey = 'stroke="#8a8a8a" stroke-width="1"';
  return {
    shapes: [
      comment(`a = ${el.a} px, b = ${el.b} px, c = √(a² − b²) = ${num(el.c)} px, e = ${el.e.toFixed(4)}`),
      comment(`sectors of equal mean-anomaly span ${span} rad: areas ${num(nearArea)} px² and ${num(farArea)} px² (a·b·span/2 = ${num(expected)} px²)`),
      line(add(el.centre, [-el.a - 8, 0]), add(el.centre, [el.a + 8, 0]), grey),
      line(add(el.centre, [0, -el.b - 6]), add(el.centre, [0, el.b + 6]), grey),
      sector(near), sector(far),
      dotted(el, '#ffffff'),
      circle(el.centre, 2.5, 'fill="#fff"'),
      circle(el.F2, 2.5, 'fill="#fff"'),
      circle(el.F1, 6, 'fill="#ffd800"'),
    ],
    places: [
      place('F1', add(el.F1, [12, 14])),
      place('O', add(el.centre, [-11, 13])),
      place('F2', add(el.F2, [0, 15])),
    ],
  };
}

// ---- Form13_Image1: projectile launched from O ------------------------------

function projectile() {
  const V0 = 20, alpha = 70 * Math.PI / 180, g = 10;       // m/s, rad, m/s²
  const range = V0 ** 2 * Math.sin(2 * alpha) / g;          // xP
  const apex = V0 ** 2 * Math.sin(alpha) ** 2 / (2 * g);    // zS
  const O = [52, 298], scale = 11;                         // px per metre
  const S = ([x, z]) => [O[0] + scale * x, O[1] - scale * z];
  const height = (x) => x * Math.tan(alpha) - g * x * x / (2 * V0 ** 2 * Math.cos(alpha) ** 2);
  const top = [range / 2, apex], P = [range, 0];
  if (Math.abs(height(range)) > 1e-9 || Math.abs(height(range / 2) - apex) > 1e-9) throw new Error('projectile formulas disagree');
  const v0Length = 108, dir = [Math.cos(alpha), Math.sin(alpha)];
  const v0Tip = add(S([0, 0]), [dir[0] * v0Length, -dir[1] * v0Length]);
  const arcR = 34;
  const rangeY = O[1] + 40, apexX = S(top)[0];
  const shapes = [
    comment(`V0 = ${V0} m/s, α = 70°, g = ${g} m/s², ${scale} px per metre`),
    comment(`xP = V0²·sin 2α / g = ${range.toFixed(2)} m, zS = V0²·sin²α / (2g) = ${apex.toFixed(2)} m`),
  ];
  shapes.push(comment('ticks every 5 m'));
  for (let x = 5; x <= 25; x += 5) shapes.push(line(S([x, 0]), add(S([x, 0]), [0, 4]), 'stroke="#000" stroke-width="1"'));
  for (let z = 5; z <= 20; z += 5) shapes.push(line(S([0, z]), add(S([0, z]), [-4, 0]), 'stroke="#000" stroke-width="1"'));
  shapes.push(
    comment('axes'),
    arrow(S([0, 0]), S([29, 0]), '#000', { width: 1.4 }),
    arrow(S([0, 0]), S([0, 23]), '#000', { width: 1.4 }),
    comment('the apex height'),
    line(S(top), S([top[0], 0]), 'stroke="#555" stroke-width="1" stroke-dasharray="5 3"'),
    dimension(add(S([top[0], 0]), [-14, 0]), add(S(top), [-14, 0]), BLUE, { width: 1.3, head: 8, spread: 3 }),
    line(add(S(top), [-20, 0]), add(S(top), [-4, 0]), `stroke="${BLUE}" stroke-width="0.8"`),
    comment('the range from O to P'),
    line(add(S(P), [0, 8]), [S(P)[0], rangeY + 5], `stroke="${BLUE}" stroke-width="0.8"`),
    line(add(S([0, 0]), [0, 8]), [O[0], rangeY + 5], `stroke="${BLUE}" stroke-width="0.8"`),
    dimension([O[0], rangeY], [S(P)[0], rangeY], BLUE, { width: 1.3, head: 8, spread: 3 }),
    comment('the trajectory'),
    parabola(height, (x) => Math.tan(alpha) - g * x / (V0 * Math.cos(alpha)) ** 2, 0, range, S, `stroke="${RED}" stroke-width="2.6" stroke-linejoin="round"`),
    comment('the angle α between the x axis and V0'),
    `<path d="M${pt(add(S([0, 0]), [arcR, 0]))} A${arcR} ${arcR} 0 0 0 ${pt(add(S([0, 0]), [dir[0] * arcR, -dir[1] * arcR]))}" fill="none" stroke="#000" stroke-width="1.2"/>`,
    comment('the initial velocity, tangent to the trajectory at O'),
    arrow(S([0, 0]), v0Tip, '#000', { width: 2.4, head: 12, spread: 4.5 }),
    circle(S(top), 3.5, `fill="${RED}"`),
    circle(S(P), 3.5, `fill="${RED}"`),
  );
  const half = (alpha / 2);
  const places = [
    place('O', add(S([0, 0]), [-11, 11])),
    place('S', add(S(top), [0, -15])),
    place('P', add(S(P), [10, -13])),        // above the axis, clear of the 25 and the range's extension line
    place('V0', add(v0Tip, [-16, -6])),
    place('alpha', add(S([0, 0]), [Math.cos(half) * (arcR + 11), -Math.sin(half) * (arcR + 11)])),
    place('axis-x', add(S([29, 0]), [-13, 14])),
    place('axis-z', add(S([0, 23]), [28, 6])),
    place('apex', add(S([top[0], apex / 2]), [-52, 0])),
    place('range', [(O[0] + S(P)[0]) / 2, rangeY + 18]),
  ];
  for (let x = 5; x <= 25; x += 5) places.push(place(`x${x}`, add(S([x, 0]), [0, 14])));
  for (let z = 5; z <= 20; z += 5) places.push(place(`z${z}`, add(S([0, z]), [-16, 0])));
  return { shapes, places };
}

// ---- Form14_Image1: uniform circular motion ----------------------------------

function circularMotion() {
  // The centre is placed so that the whole drawing, labels included, has equal margins.
  const C = [261, 218], R = 172;
  const at = (deg) => { const t = deg * Math.PI / 180; return add(C, [R * Math.cos(t), -R * Math.sin(t)]); };
  const forward = (deg) => { const t = deg * Math.PI / 180; return [-Math.sin(t), -Math.cos(t)]; };  // anticlockwise on screen
  const speed = 104, force = 112, accel = 70, offset = 7;
  const shapes = [
    comment(`orbit of radius ${R} px about ${pt(C)}; V along the tangent (${speed} px), F (${force} px) and an (${accel} px) towards the centre`),
    circle(C, R, `fill="none" stroke="${NAVY}" stroke-width="2.2"`),
  ];
  const places = [];
  // The direction of travel, marked on the orbit.
  for (const deg of [40, -50]) {
    const p = at(deg), d = forward(deg);
    shapes.push(arrow(add(p, d, -12), add(p, d, 6), NAVY, { width: 2.2, head: 14, spread: 6 }));
  }
  [[128, 'u'], [236, 'l']].forEach(([deg, key]) => {
    const p = at(deg), inward = unit(sub(C, p)), side = perp(inward);
    const sideToward = dot(side, forward(deg)) > 0 ? -1 : 1;     // put an on the side away from V
    const aFrom = add(p, side, sideToward * offset);
    shapes.push(
      line(p, C, 'stroke="#333" stroke-width="1.2" stroke-dasharray="6 4"'),
      arrow(p, add(p, inward, force), '#00901a', { width: 3 }),
      arrow(aFrom, add(aFrom, inward, accel), RED, { width: 2.4 }),
      arrow(p, add(p, forward(deg), speed), RED, { width: 3, head: 12, spread: 4.5 }),
      circle(p, 12, `fill="url(#body)" stroke="${NAVY}" stroke-width="1"`),
    );
    places.push(
      place(`V${key}`, add(add(p, forward(deg), speed - 4), inward, -17)),
      place(`F${key}`, add(add(p, inward, force - 6), side, -sideToward * 15)),
      place(`an${key}`, add(add(aFrom, inward, accel / 2), side, sideToward * 20)),
    );
  });
  shapes.push(
    comment('the centre, and the green body on the right of the circle'),
    circle(C, 4, `fill="${NAVY}"`),
    circle(at(0), 15, 'fill="url(#green)" stroke="#005a10" stroke-width="1.2"'),
  );
  places.push(place('O', add(C, [12, 12])));
  return { shapes, places };
}

// ---- Writing the sources ------------------------------------------------------

const figures = {
  Form6_Image5: speedGraph,
  Form6_Image7: fallingBall,
  Form9_Image8: atom,
  Form10_Image1: accelerationComponents,
  Form11_Image1: firstLaw,
  Form12_Image1: secondLaw,
  Form13_Image1: projectile,
  Form14_Image1: circularMotion,
};

const markers = {
  shapes: [/(<!-- begin shapes -->)[\s\S]*?(\n[ \t]*<!-- end shapes -->)/, '    '],
  places: [/(\/\* begin places \*\/)[\s\S]*?(\n[ \t]*\/\* end places \*\/)/, ''],
};

function rewrite(name, html) {
  const blocks = figures[name]();
  for (const [block, lines] of Object.entries(blocks)) {
    const [pattern, indent] = markers[block];
    if (!pattern.test(html)) throw new Error(`${name}.html has no "${block}" markers`);
    html = html.replace(pattern, (_all, begin, end) => begin + lines.map((l) => '\n' + indent + l).join('') + end);
  }
  return html;
}

const check = process.argv.includes('--check');
let stale = 0;
for (const name of Object.keys(figures)) {
  const file = path.join(srcDir, `${name}.html`);
  const html = fs.readFileSync(file, 'utf8');
  const updated = rewrite(name, html);
  if (updated === html) continue;
  if (check) { console.error(`assets/src/${name}.html is out of date: run node tools/figures/geometry.mjs`); stale++; }
  else { fs.writeFileSync(file, updated); console.log(`wrote assets/src/${name}.html`); }
}
process.exit(stale ? 1 : 0);
