// The common look of the five portraits of the historical screen: a sepia
// engraving, lightly hand-coloured, on paper. Every portrait has the same frame,
// an oval window hatched behind the sitter and a band with the sitter's Latin
// name below it; tone is laid by hatching (SVG patterns clipped to the shaded
// parts), not by gradients.
//
// A portrait page holds <svg id="portrait" width=W height=H> (its display size,
// 1 unit = 1 screen pixel) and calls engrave({ name, ground, sitter }):
//   ground  'dark' (close cross-hatching), 'light' (open horizontal lines) or 'white'
//   sitter  SVG markup drawn inside the oval, in the box's units; it may use the
//           fills below (url(#…)), strands() for locks of hair and curls() for
//           curled hair. Each sitter draws his own face.

const INK = '#3a2412';
const PAPER = '#f4ead2';
const WASH = {                       // hand-colouring, laid under the hatching
  skin: '#f1dcc2', skinShade: '#dfbd9c', hair: '#8a6a4a', darkHair: '#6b5038', white: '#fbf8f0', stone: '#ebe6dc',
  gold: '#e3bf62', red: '#c0604a', blue: '#7f9cb8', black: '#4a3a2c', brown: '#a07850',
};

// Parallel lines of the ink: gap and line width in screen pixels. The gaps keep
// the lines on the pixel grid of the picture at its on-screen size (horizontal
// and vertical lines every 3 px; diagonals every 2.83 px, which repeats every
// 4 px along a row), so that at 100 % they read as lines and not as grey noise
// or moiré, and at 200 % as a finer engraving.
function hatchPattern(id, angle, gap, width, color = INK) {
  return `<pattern id="${id}" patternUnits="userSpaceOnUse" width="${gap}" height="${gap}"
            patternTransform="rotate(${angle})"><rect width="${gap}" height="${width}" fill="${color}"/></pattern>`;
}

const DIAGONAL = 2 * Math.SQRT2;
const PATTERNS = [
  hatchPattern('shade', 45, DIAGONAL, 0.7),           // half tone on the turning side of a form
  hatchPattern('shade2', -45, DIAGONAL, 0.7),         // laid over 'shade' for the deep shadows
  hatchPattern('lines', 0, 3, 0.8),                   // horizontal: ground and cloth
  hatchPattern('vlines', 90, 3, 0.8),                 // vertical: folds
  // Faces are modelled by a flat shadow wash (skinShade): at 121 px a hatched
  // cheek reads as a blotch.
].join('');

// Locks of hair or beard: `count` curved strokes whose roots run from A to B,
// each of its length and direction (degrees, 0 = right, 90 = down) blended
// from the A end to the B end; `curl` bends them. The wobble is a fixed
// sequence, so every rendering is the same.
function strands(A, B, { count, len: [lenA, lenB], angle: [angA, angB], curl = 0.25,
                         color = INK, width = 0.45 }) {
  let seed = 7;
  const wobble = () => ((seed = (seed * 16807) % 2147483647) / 2147483647) - 0.5;
  let d = '';
  for (let i = 0; i < count; i++) {
    const t = count > 1 ? i / (count - 1) : 0;
    const [x, y] = [A[0] + (B[0] - A[0]) * t, A[1] + (B[1] - A[1]) * t];
    const len = (lenA + (lenB - lenA) * t) * (1 + 0.3 * wobble());
    const a = (angA + (angB - angA) * t + 12 * wobble()) * Math.PI / 180;
    const [ex, ey] = [x + len * Math.cos(a), y + len * Math.sin(a)];
    const bend = len * (curl + 0.2 * wobble());
    const [cx, cy] = [(x + ex) / 2 - bend * Math.sin(a), (y + ey) / 2 + bend * Math.cos(a)];
    d += `M${x.toFixed(2)} ${y.toFixed(2)} Q${cx.toFixed(2)} ${cy.toFixed(2)} ${ex.toFixed(2)} ${ey.toFixed(2)} `;
  }
  return `<path d="${d}" fill="none" stroke="${color}" stroke-width="${width}" stroke-linecap="round"/>`;
}

// Curls filling a region (path `d` inside the box x0 y0 x1 y1): small open
// rings on a jittered grid, clipped to the region.
let curlRegions = 0;
function curls(d, [x0, y0, x1, y1], { size = 1.6, gap = 2.4, color = INK, width = 0.5 } = {}) {
  let seed = 11;
  const jitter = () => ((seed = (seed * 16807) % 2147483647) / 2147483647 - 0.5) * gap * 0.6;
  const id = `curls${++curlRegions}`;
  let rings = '';
  for (let y = y0, row = 0; y <= y1; y += gap * 0.8, row++) {
    for (let x = x0 + (row % 2) * gap / 2; x <= x1; x += gap) {
      const [cx, cy] = [x + jitter(), y + jitter()];
      rings += `M${(cx + size / 2).toFixed(2)} ${cy.toFixed(2)} a${size / 2} ${size / 2} 0 1 1 -${(size * 0.7).toFixed(2)} ${(size * 0.35).toFixed(2)} `;
    }
  }
  return `<clipPath id="${id}"><path d="${d}"/></clipPath>` +
         `<path d="${rings}" fill="none" stroke="${color}" stroke-width="${width}" clip-path="url(#${id})"/>`;
}

function engrave({ name, ground = 'light', sitter }) {
  const svg = document.getElementById('portrait');
  const W = +svg.getAttribute('width'), H = +svg.getAttribute('height');
  const band = { top: H - 17, height: 13 };
  const oval = { cx: W / 2, cy: (band.top - 2) / 2 + 1.5, rx: W / 2 - 7, ry: (band.top - 2) / 2 - 4 };
  const ovalPath = `M${oval.cx - oval.rx} ${oval.cy} a${oval.rx} ${oval.ry} 0 1 0 ${2 * oval.rx} 0 a${oval.rx} ${oval.ry} 0 1 0 ${-2 * oval.rx} 0 Z`;
  const groundFill = {
    dark: `<path d="${ovalPath}" fill="#6b5540"/><path d="${ovalPath}" fill="url(#lines)"/><path d="${ovalPath}" fill="url(#shade)"/><path d="${ovalPath}" fill="url(#shade2)"/>`,
    light: `<path d="${ovalPath}" fill="url(#lines)" opacity="0.55"/>`,
    white: `<path d="${ovalPath}" fill="${WASH.white}"/>`,
  }[ground];
  svg.setAttribute('viewBox', `0 0 ${W} ${H}`);
  svg.innerHTML = `
    <defs>${PATTERNS}<clipPath id="window"><path d="${ovalPath}"/></clipPath></defs>
    <rect width="${W}" height="${H}" fill="${PAPER}"/>
    <rect x="1" y="1" width="${W - 2}" height="${H - 2}" fill="none" stroke="${INK}" stroke-width="1.4"/>
    <rect x="3.2" y="3.2" width="${W - 6.4}" height="${H - 6.4}" fill="none" stroke="${INK}" stroke-width="0.5"/>
    <g opacity="0.35"><rect x="3.2" y="3.2" width="${W - 6.4}" height="${band.top - 4}" fill="url(#shade)"/></g>
    <path d="${ovalPath}" fill="${PAPER}"/>
    ${groundFill}
    <g clip-path="url(#window)">${sitter}</g>
    <path d="${ovalPath}" fill="none" stroke="${INK}" stroke-width="1.2"/>
    <path d="${ovalPath}" transform="translate(${oval.cx} ${oval.cy}) scale(${(oval.rx + 1.8) / oval.rx} ${(oval.ry + 1.8) / oval.ry}) translate(${-oval.cx} ${-oval.cy})"
          fill="none" stroke="${INK}" stroke-width="0.5"/>
    <rect x="7" y="${band.top}" width="${W - 14}" height="${band.height}" fill="${PAPER}" stroke="${INK}" stroke-width="0.6"/>
    <text x="${W / 2}" y="${band.top + band.height - 2.6}" text-anchor="middle" fill="${INK}"
          font-family="Noto Serif, serif" font-size="11.5" font-weight="600" letter-spacing="0.6">${name}</text>`;
}
