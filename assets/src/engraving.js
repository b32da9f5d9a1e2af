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
//           fills below (url(#…)) and the shared profile head, head({ … }).

const INK = '#3a2412';
const PAPER = '#f4ead2';
const WASH = {                       // hand-colouring, laid under the hatching
  skin: '#f1dcc2', hair: '#8a6a4a', darkHair: '#6b5038', white: '#fbf8f0', stone: '#ebe6dc',
  gold: '#e3bf62', red: '#c0604a', blue: '#7f9cb8', black: '#4a3a2c', brown: '#a07850',
};

// Parallel lines of the ink: gap and line width in screen pixels.
function hatchPattern(id, angle, gap, width, color = INK) {
  return `<pattern id="${id}" patternUnits="userSpaceOnUse" width="${gap}" height="${gap}"
            patternTransform="rotate(${angle})"><rect width="${gap}" height="${width}" fill="${color}"/></pattern>`;
}

const PATTERNS = [
  hatchPattern('shade', 45, 1.8, 0.55),        // half tone on the turning side of a form
  hatchPattern('shade2', -40, 1.8, 0.55),      // laid over 'shade' for the deep shadows
  hatchPattern('fine', 60, 1.5, 0.45),         // light modelling
  hatchPattern('flesh', 50, 1.3, 0.5, '#a4704a'),  // modelling of faces, in a warm ink
  hatchPattern('lines', 0, 1.6, 0.5),          // horizontal: ground and cloth
  hatchPattern('vlines', 90, 1.7, 0.55),       // vertical: folds
  hatchPattern('hair', 75, 1.3, 0.5),          // hair and fur
].join('');

// A profile head facing right, crown at 0, chin at 44 (bare chin) in its own
// units; place it with transform. Options: beard (path drawn over the chin),
// hair (path over the skull), nose (extra length in units), age (lines),
// pupil (false for the blank eyes of a statue), neck (where the neck ends),
// modelling and cheek (the fill that shades the face, the ink of the cheekbone).
function head({ nose = 0, age = 0, skin = WASH.skin, hair = '', beard = '', ear = true, pupil = true, neck = 52,
               modelling = 'url(#flesh)', cheek = '#a4704a' } = {}) {
  const n = nose;
  const face = `M24 6.5 C27 8.5 29.2 11.8 29.6 15 C29.9 16.3 29.2 17.2 29.1 18
    C30.6 21 ${32.6 + n} ${24 + n * 0.3} ${33.6 + n} ${26.6 + n * 0.3}
    C${33.9 + n} ${27.6 + n * 0.3} ${32.6 + n * 0.5} 28.3 31 28.1 C30.2 28.2 29.8 28.6 30 29.3
    C30.4 30.2 30.6 30.8 30 31.2 L29.3 31.5 C30.2 32 30.1 33 29.4 33.6
    C28.7 34.2 28.6 35 29.3 36.5 C30 38.5 29.5 40.5 27.5 41.5 C25 42.3 23 42 21.5 41.5
    L${21.5 + (neck - 41.5) / 10.5} ${neck} L${Math.min(6, 3.8 + (neck - 40.5) / 5)} ${neck} C6 47 5 43.5 3.8 40.5 C1.2 36 -1.8 30 -2.2 22 C-2.4 13 1.5 5 9 1.8 C14 -0.2 20 1.2 24 6.5 Z`;
  const ageLines = age ? `<path d="M27.5 23.2 C26.5 24.6 26.6 26 27.6 27.4 M28.9 29 C27.8 30 27.8 31 28.2 31.8
      M22.5 21.8 L25 22.7 M26 13.3 C27 12.9 27.8 13 28.4 13.4" fill="none" stroke="${INK}" stroke-width="0.4"/>` : '';
  return `
    <path d="${face}" fill="${skin}"/>
    <path d="M19 1 C10 0.5 2 5 -1 14 C-2.4 22 -1.6 30 1 35 L5 33.5 C2.5 26 3.5 15 10 7.5 C12.5 4.8 15.5 2.6 19 1 Z" fill="${modelling}" opacity="0.75"/>
    <path d="M21.5 41.5 C15 43 9 43 3.8 40.5 L4.4 43 C10 45 16 45 21.7 44 Z" fill="${modelling}" opacity="0.7"/>
    <path d="M11 18 C9.5 27 12.5 36 21 41.4 C25 42.2 27.5 41.6 28.6 40.2 C22 39.5 15.5 34 13.8 25 C13.4 22 13.6 19.5 14.5 17.5 Z" fill="${modelling}"/>
    <path d="M14.5 17.5 C18.5 20 20.5 25 21 30 C21.5 34 23.5 37.5 27.5 39.8 C21 39.5 15.5 34 13.8 25 Z" fill="${modelling}" opacity="0.8"/>
    <path d="M21.5 17.6 C23 19 25 19.4 28.8 17.4 C28.4 19.4 28.6 21 29.2 22 C27 23.5 24 23.6 21.8 21.8 Z" fill="${modelling}" opacity="0.8"/>
    <path d="M29.1 18 C30.6 21 ${32.6 + n} ${24 + n * 0.3} ${33.6 + n} ${26.6 + n * 0.3} L31 27.5 C30.6 24 29.8 21 29.1 18 Z" fill="${modelling}" opacity="0.6"/>
    <path d="M21 25.5 C22.5 24.5 24.5 24.4 26 25" fill="none" stroke="${cheek}" stroke-width="0.45"/>
    <path d="${face}" fill="none" stroke="${INK}" stroke-width="0.7" stroke-linejoin="round"/>
    <path d="M23.4 20.6 C24.8 19.6 26.4 19.6 27.6 20.4 M24.2 20.9 C25.3 21.9 26.6 21.8 27.5 20.9" fill="none" stroke="${INK}" stroke-width="0.55"/>
    ${pupil ? `<path d="M26.6 20.4 L26.8 21.3" stroke="${INK}" stroke-width="0.9"/>` : ''}
    <path d="M21.5 17.6 C23.8 16.4 26.6 16.5 28.8 17.4" fill="none" stroke="${INK}" stroke-width="0.9"/>
    <path d="M31.1 28 C30.5 27.2 30.6 26.4 31.4 26" fill="none" stroke="${INK}" stroke-width="0.5"/>
    <path d="M29.3 31.5 L27.6 31.6" stroke="${INK}" stroke-width="0.5"/>
    ${ear ? `<path d="M12.5 20.5 C15.5 19.4 17.4 21 17.2 24.5 C17 28 15.2 30.4 12.8 30 C13.8 27 13.8 23.8 12.5 20.5 Z" fill="${skin}" stroke="${INK}" stroke-width="0.55"/>
    <path d="M13.8 22.5 C15.2 22.6 15.7 24.5 15 26.3" fill="none" stroke="${INK}" stroke-width="0.4"/>` : ''}
    ${ageLines}${hair}${beard}`;
}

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
