// The web page in Debian's Chromium, served by nginx (browser-test): what
// the server sends, and what its program leaves out; the main menu's pixels
// against the desktop's reference frame; the whole course walked from the
// main menu to the end of every topic by the keys the screen-reader test
// presses on the desktop and again by clicks, each move's words in the
// page's live region, read from Chromium's accessibility tree, against what
// Orca says there; every figure window opened on the way, found at its place
// by its pixels with its frame on the page, and closed; the black and white
// screens over the whole lesson, without a title bar; the quit question both
// ways; every window on the page at a phone's, a tablet's, a laptop's and a
// projector's size; the fit at a phone's size with touch and again after a
// resize, and its pictures drawn from their 2x renditions; the handout
// downloaded; a reload with the server gone, the handout again, and one
// never downloaded failing in the browser's downloads.
//
//   node web-test.mjs URL RUN_FOLDER REFERENCE_FRAMES
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { hear, mainMenuInFront, mainMenuPlace, marquees, open as openIn, pixels, pointOf, sentSince, started,
         step, within } from './page.mjs';

const [url, run, frames] = process.argv.slice(2);
// Only the parts named in WEB_TEST_ONLY (by their headings' first word), while
// one is being mended.
const only = process.env.WEB_TEST_ONLY?.split(',');
const part = (name) => !only || only.includes(name);

// A fresh profile of Debian's Chromium, in the run's folder.
const open = (contextOptions) => openIn(run, contextOptions);

// Each figure window: its client area's size, its Back, and two points near
// opposite corners of its client area with the colour they show there (its
// own, its frame's or its figure's), which no window behind it shows there.
const teal = [0, 128, 128], blue = [0, 0, 255], black = [0, 0, 0];
const figures = {
  Form10: { size: [536, 441], back: [440, 216], corners: [[395, 60], [490, 410]], colour: teal },
  Form11: { size: [479, 329], back: [440, 164], corners: [[3, 3], [475, 325]], colour: blue },
  Form12: { size: [450, 319], back: [213, 292], corners: [[16, 15], [430, 268]], colour: black },
  Form13: { size: [459, 403], back: [424, 212], corners: [[3, 3], [455, 399]], colour: blue },
  Form14: { size: [584, 507], back: [550, 276], corners: [[3, 3], [580, 503]], colour: teal },
};
// The frame Qt draws around each window on the page, in CSS pixels at any
// scale: left, top (with the title bar), right, bottom.
const pageFrame = [4, 26, 4, 4];
// The route through the whole course by keys, as the screen-reader test
// walks it on the desktop, each key with the notifications Orca said after
// it (the test's reviewed transcript, where Orca ends each with a full
// stop): the page's live region must say the same. Orca's own review keys
// (the keypad's) are left out; they said nothing of the program's.
const pageKeys = { Return: 'Enter', space: 'Space', Tab: 'Tab', 'shift+Tab': 'Shift+Tab', Prior: 'PageUp',
                   Down: 'ArrowDown', Right: 'ArrowRight', Left: 'ArrowLeft', Escape: 'Escape' };
const route = (() => {
  const moves = [];
  for (const line of fs.readFileSync(new URL('../screen-reader-transcript.txt', import.meta.url), 'utf8').split('\n')) {
    const key = /^\[(.*)\]$/.exec(line)?.[1];
    if (key)
      moves.push({ key, words: [] });
    else if (line.startsWith('notification '))
      moves.at(-1).words.push(line.slice('notification '.length).replace(/\.$/, ''));
  }
  return moves.filter(({ key, words }) => !key.startsWith('KP_') || words.length);
})();
// For each key of the route that presses something (Return, Space, PageUp),
// in order: where a click presses the same, or null where only a key does (a
// clicker's step back, and the step after it, which the clicks never took
// back), and the window it opens or the figure window it closes. The route
// ends at the applications' Exit, back on the main menu; its quit question
// has a part of its own.
const next2 = [['Form2', 'form2and3Next']], next4 = [['Form4', 'form4Next']], next5 = [['Form5', 'form5Next']];
const next6 = [['Form6', 'form6Next']], next8 = [['Form8', 'form8Next']], next9 = [['Form9', 'form9Next']];
const presses = [
  [['Form1', 'topic1'], { opens: 'Form2' }], next2, next2, next2, next2, next2, [null], [null], next2,
  [['Form2', 'form2and3Next'], { opens: 'Form3' }],
  [['Form3', 'form3First']], [['Form3', 'form3Second']], [['Form3', 'form3Third']], [['Form3', 'form3Note']],
  [['Form3', 'form2and3Next'], { opens: 'Form4' }], next4, next4,
  [['Form4', 'form4Curve'], { opens: 'Form10' }], [['Form10', 'back'], { closes: 'Form10' }],
  [['Form4', 'form4Drawing'], { opens: 'Form14' }], [['Form14', 'back'], { closes: 'Form14' }],
  next4, next4, next4, [['Form4', 'form4Next'], { opens: 'Form1' }],
  [['Form1', 'topic2'], { opens: 'Form5' }], next5, next5, next5,
  [['Form5', 'form5FirstLaw']], [['Form5', 'form5Drawing'], { opens: 'Form11' }], [['Form11', 'back'], { closes: 'Form11' }],
  [['Form5', 'form5SecondLaw']], [['Form5', 'form5Drawing'], { opens: 'Form12' }], [['Form12', 'back'], { closes: 'Form12' }],
  [['Form5', 'form5ThirdLaw']], [['Form5', 'form5Next'], { opens: 'Form1' }],
  [['Form1', 'topic3'], { opens: 'Form6' }], next6, next6, next6, next6, next6, next6,
  [['Form6', 'form6Next'], { opens: 'Form1' }],
  [['Form1', 'topic4'], { opens: 'Form7' }], [['Form7', 'form7Projectile'], { opens: 'Form8' }], next8,
  [['Form8', 'form8Drawing'], { opens: 'Form13' }], [['Form13', 'back'], { closes: 'Form13' }],
  next8, next8, next8, next8, next8, [['Form8', 'form8Next'], { opens: 'Form7' }],
  [['Form7', 'form7Limits'], { opens: 'Form9' }], next9, next9, next9, next9,
  [['Form9', 'form9Next'], { opens: 'Form7' }], [['Form7', 'form7Exit'], { opens: 'Form1' }],
];

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
};

// The colour of one point of a window's client area, as the page shows it.
async function colourAt(page, place, form, point) {
  const [x, y] = pointOf(place, form, point);
  const shot = await pixels(page, await page.screenshot({ clip: { x: Math.round(x), y: Math.round(y), width: 1, height: 1 } }));
  return shot.data.slice(0, 3);
}
const near = (colour, expected) => colour.every((c, i) => Math.abs(c - expected[i]) < 24);

// Whether a figure window stands open where it should: its colour at both
// corners.
async function figureShown(page, place, form) {
  const { corners, colour } = figures[form];
  for (const corner of corners)
    if (!near(await colourAt(page, place, form, corner), colour))
      return false;
  return true;
}

// Every window's client area, as the screens' layout tables size it.
const clientSize = {
  Form1: [536, 348], Form2: [549, 348], Form3: [536, 348], Form4: [536, 348], Form5: [532, 335],
  Form6: [536, 348], Form7: [536, 348], Form8: [536, 348], Form9: [536, 348],
  ...Object.fromEntries(Object.entries(figures).map(([form, { size }]) => [form, size])),
};

// How far a window, frame and all, lies inside the lesson's part of the page
// where it stands beside the main menu found at `place`, in CSS pixels:
// left, above, right, below.
async function spareAround(page, place, form) {
  const [left, top] = pointOf(place, form, [0, 0]);
  const [right, bottom] = pointOf(place, form, clientSize[form]);
  const lesson = await page.locator('#screen').boundingBox();
  return [left - pageFrame[0] - lesson.x, top - pageFrame[1] - lesson.y,
          lesson.x + lesson.width - right - pageFrame[2], lesson.y + lesson.height - bottom - pageFrame[3]];
}

// Whether a figure window has opened at its place over the lesson with its
// frame wholly on the lesson's part of the page (its place is found to a
// pixel); its picture is kept.
async function figureOpened(page, place, form) {
  const opened = await within(10000, () => figureShown(page, place, form));
  check(opened, `${form} opens over the lesson, at its place`);
  const edges = await spareAround(page, place, form);
  check(edges.every((edge) => edge > -1.5), `${form} lies on the page with its frame (${edges.map((edge) => edge.toFixed(1)).join(', ')} px to spare left, above, right, below)`);
  fs.writeFileSync(path.join(run, `${form}.png`), await page.screenshot());
}


// A file of the page as a browser that takes `encodings` gets it: its
// headers and the length of its body as sent.
function get(file, encodings = 'gzip') {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, url), { headers: { 'Accept-Encoding': encodings } }, (response) => {
      let length = 0;
      response.on('data', (chunk) => { length += chunk.length; });
      response.on('end', () => resolve({ headers: response.headers, length }));
    }).on('error', reject);
  });
}

// --- What the server sends ------------------------------------------------
// What a learner's browser downloads on a first visit, at most (in bytes).
const mostSent = 6e6;
const site = path.join(path.dirname(run), 'site');
const wasm = await get('mechanics-courseware.wasm');
check(wasm.headers['content-type'] === 'application/wasm', `the program is sent as ${wasm.headers['content-type']}`);
// Every file of the page, to a browser that takes gzip only (as browsers
// take it from a server over plain HTTP) and to one that takes brotli too:
// each file but the icons sent as its compressed copy, and all of them
// together within the limit. The handout, a PDF compressed already, is sent
// only when asked for.
const files = fs.readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name) && name !== 'handout.pdf');
for (const [encodings, encoding, suffix] of [['gzip', 'gzip', 'gz'], ['br, gzip', 'br', 'br']]) {
  let total = 0;
  const uncompressed = [];
  for (const file of files) {
    const sent = await get(file, encodings);
    total += sent.length;
    const copy = path.join(site, `${file}.${suffix}`);
    if (!file.endsWith('.png') && !(fs.existsSync(copy) && sent.headers['content-encoding'] === encoding
                                    && sent.length === fs.statSync(copy).size))
      uncompressed.push(file);
  }
  check(uncompressed.length === 0, `to a browser that takes ${encodings}, each file is sent as its ${encoding} copy${
    uncompressed.length ? ` (not ${uncompressed.join(', ')})` : ''}`);
  check(total <= mostSent, `the whole page sent to a browser that takes ${encodings}: ${total} bytes (at most ${mostSent})`);
}

// What Chromium itself is sent on a first visit, as the server's log adds it
// up: the page, the program, and what the service worker keeps.
const firstVisit = async () => {
  const log = path.join(run, 'access.log');
  const before = fs.statSync(log).size;
  const { context, page } = await open({ viewport: { width: 1366, height: 768 } });
  await page.goto(url);
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.close();
  const { requests, bytes: total } = sentSince(log, before);
  const program = requests.filter((request) => request[1].endsWith('.wasm'));
  check(total <= mostSent && program.length === 1,
        `a first visit is sent ${total} bytes in ${requests.length} requests (at most ${mostSent}), the program once (${
          program.map((request) => `${request[3]} bytes, ${request[4]}`).join('; ')})`);
};

// The desktop's start-up workarounds (the display's platform, D-Bus, the
// runtime folder, X11's shared memory, the words for a missing display), its
// X11 hints, its reader's D-Bus events and its command line are left out of
// the page's program by its build.
const program = fs.readFileSync(path.join(site, 'mechanics-courseware.wasm'));
const desktopOnly = ['QT_XCB_NO_MITSHM', 'DBUS_SESSION_BUS_ADDRESS', 'xvfb-run', '_MOTIF_WM_HINTS']
  .filter((word) => program.includes(Buffer.from(word, 'latin1')))
  .concat(['org.a11y.atspi.Event', '--handout needs']
    .filter((word) => program.includes(Buffer.from(word, 'utf16le'))));
check(desktopOnly.length === 0, `the page's program carries none of the desktop's start-up workarounds, X11 hints, D-Bus or command line (${desktopOnly.join(', ') || 'none found'})`);

// --- The main menu at the desktop's size against its reference frame --------
const pixelsPart = async () => {
  // The layout's width (586 px) and the classic frame, with height to
  // spare: scale 1 exactly.
  const { context, page } = await open({ viewport: { width: 594, height: 620 } });
  await page.goto(url);
  await started(page);
  const place = await mainMenuPlace(page);
  check(place && Math.abs(place.scale - 1) < 0.01, `the main menu at scale ${place?.scale} in a 594×620 page`);
  if (place) {
    const reference = await pixels(page, fs.readFileSync(path.join(frames, 'Form1', 'start.00-start.png')));
    // Compared where they match best, within two pixels of the place found.
    const compare = (dx, dy, diff) => {
      let compared = 0, differing = 0;
      for (let y = 0; y < reference.height; y++) {
        for (let x = 0; x < reference.width; x++) {
          const r = 4 * (y * reference.width + x);
          const s = 4 * ((y + Math.round(place.y) + dy) * place.shot.width + x + Math.round(place.x) + dx);
          const moving = marquees.some(([l, t, w, h]) => x >= l && x < l + w && y >= t && y < t + h);
          const differs = !moving && [0, 1, 2].some((c) => Math.abs(reference.data[r + c] - place.shot.data[s + c]) > 48);
          compared += !moving;
          differing += differs;
          diff?.push(differs ? 255 : reference.data[r] / 3, differs ? 0 : reference.data[r + 1] / 3,
                     differs ? 0 : reference.data[r + 2] / 3, 255);
        }
      }
      return { compared, differing };
    };
    let best = { differing: Infinity };
    for (let dy = -2; dy <= 2; dy++)
      for (let dx = -2; dx <= 2; dx++) {
        const result = compare(dx, dy);
        if (result.differing < best.differing)
          best = { ...result, dx, dy };
      }
    const diff = [];
    const { compared, differing } = compare(best.dx, best.dy, diff);
    const share = (100 * differing) / compared;
    // The text is drawn by the same fonts with slightly other hinting (the
    // browser's build has no fontconfig): some of its edges differ.
    check(share <= 5, `outside the marquees, ${share.toFixed(2)} % of the main menu's pixels differ from the desktop's frame (at most 5 %; in red in main-menu-differences.png)`);
    const png = await page.evaluate(async ({ width, height, data }) => {
      const canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(data), width, height), 0, 0);
      const bytes = new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      return btoa(text);
    }, { width: reference.width, height: reference.height, data: diff });
    fs.writeFileSync(path.join(run, 'main-menu-differences.png'), Buffer.from(png, 'base64'));
    fs.writeFileSync(path.join(run, 'main-menu-594x620.png'), await page.screenshot());
  }
  await context.close();
};

// --- The whole course at 1366×768, by keys and by clicks --------------------
// A page at a laptop's size, the main menu found on it.
async function lesson() {
  const { context, page } = await open({ viewport: { width: 1366, height: 768 } });
  await page.goto(url);
  await started(page);
  const place = await mainMenuPlace(page);
  const click = async (form, name) => { const [x, y] = pointOf(place, form, name); await page.mouse.click(x, y); };
  return { context, page, place, click };
}

// The whole course walked from the main menu along the route, by its keys
// or by clicks where they press the same: each move must bring the words
// Orca says after it on the desktop, each window it opens must come to the
// front (a figure window at its place), each figure window's Back must close
// it, and the last Exit must bring the main menu back where it stood.
async function walkCourse(page, place, how) {
  const byKeys = how === 'by keys';
  const heard = [], expected = [], wrong = [];
  let pressed = 0;
  for (const [n, move] of route.entries()) {
    const pressing = ['Return', 'space', 'Prior'].includes(move.key);
    if (pressing && pressed === presses.length)
      break;
    const [click, { opens, closes } = {}] = pressing ? presses[pressed++] : [null];
    if (!byKeys && !click)
      continue;
    const press = byKeys ? () => page.keyboard.press(pageKeys[move.key]) : async () => {
      const [form, name] = click;
      const [x, y] = pointOf(place, form, name === 'back' ? figures[form].back : name);
      await page.mouse.click(x, y);
    };
    const words = await hear(page, press, move.words.length);
    heard.push(...words);
    expected.push(...move.words);
    if (words.join('\n') !== move.words.join('\n')) {
      wrong.push(`[${move.key}] (the route's key ${n}, ${click?.join(' ') ?? 'no click'}) brought ${JSON.stringify(words)} where the desktop says ${JSON.stringify(move.words)}`);
      fs.writeFileSync(path.join(run, `wrong-${how.replace(' ', '-')}-${n}.png`), await page.screenshot());
    }
    if (opens in figures)
      await figureOpened(page, place, opens);
    else if (opens === 'Form1')
      check(await within(10000, mainMenuInFront(page, place)), `${how}, ${click.join(' ')} brings the main menu back where it stood`);
    if (closes)
      check(!(await figureShown(page, place, closes)), `${how}, its Back closes ${closes}`);
    // A window that has come up takes the keyboard once it is in front.
    await page.waitForTimeout(opens ? 1000 : 300);
  }
  const file = `words-${how.replace(' ', '-')}.txt`;
  fs.writeFileSync(path.join(run, file), heard.join('\n') + '\n');
  check(pressed === presses.length && !wrong.length,
        `the whole course walked ${how} (${pressed} presses): each move's words in the live region are those Orca says on the desktop (${expected.length} notifications; ${file})`);
  for (const fault of wrong.slice(0, 5))
    console.log(`     ${fault}`);
}

const keysPart = async () => {
  const { context, page, place } = await lesson();
  check(place && place.scale > 1.2, `the main menu fills a 1366×768 page (scale ${place?.scale?.toFixed(3)})`);
  fs.writeFileSync(path.join(run, 'main-menu-1366x768.png'), await page.screenshot());
  await walkCourse(page, place, 'by keys');
  await context.close();
};

const clicksPart = async () => {
  const { context, page, place } = await lesson();
  await walkCourse(page, place, 'by clicks');
  await context.close();
};

// --- A black and a white screen, as a presenter's clicker asks ----------------
// They cover the whole lesson, as on the desktop the whole screen, with no
// title bar of their own; the next key brings the lesson back.
const coverPart = async () => {
  const { context, page, click } = await lesson();
  await step(page, () => click('Form1', 'topic3'));
  const covered = async (colour) => {
    const shot = await pixels(page, await page.screenshot({ scale: 'css', clip: await page.locator('#screen').boundingBox() }));
    let other = 0, top = 0;
    for (let i = 0; i < shot.data.length; i += 4)
      if (!near(shot.data.slice(i, i + 3), colour)) {
        other++;
        top += i / 4 < 40 * shot.width;
      }
    return { other, top };
  };
  for (const [key, name, colour] of [['b', 'black', black], ['w', 'white', [255, 255, 255]]]) {
    await page.keyboard.press(key);
    let seen;
    const whole = await within(5000, async () => (seen = await covered(colour)).other === 0);
    fs.writeFileSync(path.join(run, `${name}-screen.png`), await page.screenshot());
    check(whole, `"${key}" covers the whole lesson ${name}, without a title bar (${seen.other} pixels of another colour, ${seen.top} of them in the top 40 rows)`);
    await page.keyboard.press('Space');
    check(await within(5000, async () => (await covered(colour)).other > 100000), `a key brings the lesson back from the ${name} screen`);
  }
  // Space ended each screen and pressed nothing else: Next, the focused
  // button, brings the fall's first step.
  const first = await step(page, () => click('Form6', 'form6Next'));
  check(first?.words?.startsWith('عندما يسقط جسم صلب'), `after them Next brings the fall's first step (${first?.words?.slice(0, 40)}…)`);
  await context.close();
};

// --- The quit question both ways, and starting again ------------------------
const quitPart = async () => {
  const { context, page } = await open({ viewport: { width: 1366, height: 768 } });
  await page.goto(url);
  await started(page);
  const place = await mainMenuPlace(page);
  const [qx, qy] = pointOf(place, 'Form1', 'quit');
  await page.mouse.click(qx, qy);
  await page.waitForTimeout(800);
  fs.writeFileSync(path.join(run, 'quit-question.png'), await page.screenshot());
  await page.keyboard.press('Escape');  // "&Non"
  await page.waitForTimeout(800);
  check(!(await page.isVisible('#closed')) && (await mainMenuPlace(page)) !== null,
        '"Non" leaves the main menu as it was');
  await page.mouse.click(qx, qy);
  await page.waitForTimeout(800);
  await page.keyboard.press('Enter');  // "&Oui", the default
  await page.waitForSelector('#closed', { state: 'visible', timeout: 10000 }).catch(() => {});
  check(await page.isVisible('#closed') && await page.isHidden('#screen'),
        '"Oui" closes the lesson: the page says so and offers to start again');
  fs.writeFileSync(path.join(run, 'closed.png'), await page.screenshot());
  await page.click('#again');
  await started(page);
  check((await mainMenuPlace(page)) !== null, 'starting again shows the main menu');
  await context.close();
};

// --- A phone, by touch, turned ---------------------------------------------
// --- Every window on the page at a phone's, a tablet's, a laptop's and a
// projector's size -------------------------------------------------------
const sizesPart = async () => {
  for (const [width, height] of [[412, 915], [768, 1024], [1366, 768], [1920, 1080]]) {
    const { context, page } = await open({ viewport: { width, height } });
    await page.goto(url);
    await started(page);
    const place = await mainMenuPlace(page);
    const spare = [];
    for (const form of Object.keys(clientSize))
      spare.push([form, Math.min(...(place ? await spareAround(page, place, form) : [-Infinity]))]);
    const [tightest, least] = spare.reduce((a, b) => (b[1] < a[1] ? b : a));
    check(least > -1.5, `at ${width}×${height} every window of the lesson lies on the page, frame and all (scale ${
      place?.scale?.toFixed(3)}; the tightest, ${tightest}, with ${least.toFixed(1)} px to spare)`);
    fs.writeFileSync(path.join(run, `main-menu-${width}x${height}.png`), await page.screenshot());
    await context.close();
  }
};

const phonePart = async () => {
  const { context, page } = await open({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
                                         isMobile: true, hasTouch: true });
  const spy = [];
  page.on('console', (m) => { if (m.text().includes('SPY')) spy.push(`${Date.now() % 100000} ${m.text()}`); });
  await page.goto(url);
  await started(page);
  // The main menu's client area (536 × 348) and its frame inside the page.
  const fits = (place, width, height) => place && place.x >= 0 && place.y >= 0
    && place.x + 540 * place.scale <= width && place.y + 352 * place.scale <= height;
  const upright = await mainMenuPlace(page);
  check(fits(upright, 412, 915), `on a 412×915 phone the main menu fits (scale ${upright?.scale?.toFixed(3)})`);
  fs.writeFileSync(path.join(run, 'phone-412x915.png'), await page.screenshot());
  const tap = async (place, form, name) => { const [x, y] = pointOf(place, form, name); await page.touchscreen.tap(x, y); };
  const planets = await step(page, () => tap(upright, 'Form1', 'topic2'));
  check(planets?.words, `a tap on the second topic opens it (${planets?.words})`);
  // Back in front, the main menu stands where it stood: its lime bands found
  // within a pixel, as the marquee's letters crossing the band's edge move
  // what is found by one.
  const menuBack = () => within(10000, mainMenuInFront(page, upright));
  await tap(upright, 'Form5', 'form5Exit');
  check(await menuBack(), 'a single tap on its Exit brings the main menu back');
  // Turned: fitted again to the new shape.
  await page.setViewportSize({ width: 915, height: 412 });
  await within(10000, async () => (await mainMenuPlace(page))?.x > upright.x + 50);
  await page.waitForTimeout(500);
  const turned = await mainMenuPlace(page);
  check(fits(turned, 915, 412) && Math.abs(turned.x - upright.x) > 50,
        `turned to 915×412 it is fitted again (scale ${turned?.scale?.toFixed(3)}, at ${turned?.x?.toFixed(0)}, ${turned?.y?.toFixed(0)})`);
  fs.writeFileSync(path.join(run, 'phone-915x412.png'), await page.screenshot());
  if (turned) {
    const fall = await step(page, () => tap(turned, 'Form1', 'topic3'));
    check(fall?.words, `and a tap on the third topic opens it (${fall?.words})`);
    // At the phone's density (its 2.625 device pixels per CSS pixel times the
    // fit) pictures are drawn from their 2x renditions, as the desktop draws
    // them at twice its size: the fall's title, once at rest, is as near its 2x
    // picture brought down by the browser to the size it covers as its 1x
    // picture brought up (Qt brings it down more smoothly than the browser);
    // drawn from the 1x picture it is over half as far again from the 2x one.
    await page.waitForTimeout(5000);
    const [from1x, from2x] = await likeness(page, turned, 'Form6', [75, 10], 'Form6_Image1');
    check(from2x < 1.3 * from1x, `on the phone the fall's title is drawn from its 2x picture: its pixels differ from it brought down to their size by ${from2x.toFixed(1)} on average, from its 1x picture brought up by ${from1x.toFixed(1)} (at most 1.3 times as much)`);
    fs.writeFileSync(path.join(run, 'phone-915x412-fall.png'), await page.screenshot());
  }
  await context.close();
};

// How far the picture `name` drawn at `point` of a window's client area is
// from each of its renditions (1x, then 2x) resampled by the browser to the
// device pixels it covers: the mean difference of their pixels, inside the
// picture's edges, where they match best within a few device pixels (the
// place is known to a CSS pixel).
async function likeness(page, place, form, point, name) {
  const [x, y] = pointOf(place, form, point);
  const renditions = [`${name}.jpg`, `${name}@2x.jpg`]
    .map((file) => fs.readFileSync(new URL(`../../../assets/${file}`, import.meta.url)).toString('base64'));
  const inside = 3;  // CSS pixels from each edge
  const size = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/jpeg;base64,${data}`;
    await image.decode();
    return [image.width, image.height];
  }, renditions[0]);
  const clip = { x: x + inside, y: y + inside, width: size[0] * place.scale - 2 * inside, height: size[1] * place.scale - 2 * inside };
  const shot = (await page.screenshot({ clip })).toString('base64');
  return page.evaluate(async ({ shot, renditions, inside, size, scale }) => {
    const decode = async (data, type) => {
      const image = new Image();
      image.src = `data:image/${type};base64,${data}`;
      await image.decode();
      return image;
    };
    const pixelsOf = (image, width, height) => {
      const canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').drawImage(image, 0, 0, width, height);
      return canvas.getContext('2d').getImageData(0, 0, width, height).data;
    };
    const drawn = await decode(shot, 'png');
    const seen = pixelsOf(drawn, drawn.width, drawn.height);
    const ratio = window.devicePixelRatio * scale;
    const width = Math.round(size[0] * ratio), height = Math.round(size[1] * ratio);
    const margin = Math.round(inside * window.devicePixelRatio);
    const results = [];
    for (const data of renditions) {
      const resampled = pixelsOf(await decode(data, 'jpeg'), width, height);
      let best = Infinity;
      for (let dy = -4; dy <= 4; dy++)
        for (let dx = -4; dx <= 4; dx++) {
          let sum = 0, count = 0;
          for (let j = 4; j < drawn.height - 4; j++)
            for (let i = 4; i < drawn.width - 4; i++) {
              const u = i + margin + dx, v = j + margin + dy;
              if (u < 0 || v < 0 || u >= width || v >= height)
                continue;
              for (let c = 0; c < 3; c++)
                sum += Math.abs(seen[4 * (j * drawn.width + i) + c] - resampled[4 * (v * width + u) + c]);
              count += 3;
            }
          best = Math.min(best, sum / count);
        }
      results.push(best);
    }
    return results;
  }, { shot, renditions, inside, size, scale: place.scale });
}

// --- The handout: the desktop's PDF, downloaded from the page ----------------
const handoutName = 'كل الدروس في كتيب للطباعة';
// As many pages as the desktop's handout has (its references, tests/handout).
const handoutPages = fs.readdirSync(path.join(frames, '..', 'handout')).filter((file) => /^page-\d+\.png$/.test(file)).length;

// The download that `press` brings, kept in the run's folder as `file`.
async function download(page, press, file) {
  const [arrived] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), press()]);
  const kept = path.join(run, file);
  await arrived.saveAs(kept);
  return { kept, name: arrived.suggestedFilename(), bytes: fs.readFileSync(kept) };
}

// A whole PDF as poppler reads it: its pages and its text, or null where
// poppler finds fault with it.
function pdf(file) {
  try {
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { pages: Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]),
             text: execFileSync('pdftotext', ['-enc', 'UTF-8', file, '-'], { encoding: 'utf8' }) };
  } catch {
    return null;
  }
}

const handoutPart = async () => {
  const { context, page, click } = await lesson();
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const link = nodes.find((node) => node.role?.value === 'link' && node.name?.value === handoutName);
  check(link && link.properties?.some((p) => p.name === 'keyshortcuts' && p.value.value === 'Control+P'),
        `the page's "${handoutName}" is a link a screen reader finds, with its key, Ctrl+P`);
  // The lesson has the keyboard; the print key brings the handout.
  const lessonHasKeys = await page.evaluate(() => document.activeElement?.id === 'screen');
  const got = await download(page, () => page.keyboard.press('Control+p'), 'handout.pdf').catch(() => null);
  const read = got && pdf(got.kept);
  check(lessonHasKeys && got?.name === 'تطور جملة ميكانيكية.pdf' && got.bytes.equals(fs.readFileSync(path.join(site, 'handout.pdf'))),
        `with the lesson at the keys, Ctrl+P downloads the desktop's handout as "${got?.name}" (${got?.bytes.length} bytes)`);
  check(read?.pages === handoutPages && read.text.includes('تطور جملة ميكانيكية') && read.text.includes('الثلاثة'),
        `poppler reads its ${read?.pages} pages, as many as the desktop's references (${handoutPages}), and its text as typed`);
  // The key went to the page alone: the lesson goes on.
  const planets = await step(page, () => click('Form1', 'topic2'));
  check(planets?.words, `after it the lesson goes on (${planets?.words?.slice(0, 40)}…)`);
  await context.close();
};

// --- Offline: a reload with the server gone -------------------------------
// Last, alone: it stops the server.
const offlinePart = async () => {
  // Two learners' browsers: one downloads the handout while the server is
  // there, the other never does.
  const opened = [];
  for (let i = 0; i < 2; i++) {
    const { context, page } = await open({ viewport: { width: 1366, height: 768 } });
    await page.goto(url);
    await started(page);
    opened.push({ context, page });
  }
  const [{ page }, { page: never }] = opened;
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let tries = 0; tries < 100; tries++) {
      for (const name of await caches.keys())
        if (await (await caches.open(name)).match('mechanics-courseware.wasm'))
          return true;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    return false;
  });
  check(kept, 'once loaded, the service worker keeps the program');
  await never.evaluate(() => navigator.serviceWorker.ready);
  const online = await download(page, () => page.click('#handout'), 'handout-online.pdf');
  process.kill(Number(fs.readFileSync(path.join(run, 'nginx.pid'), 'utf8')), 'SIGTERM');
  const gone = await within(10000, () => get('index.html').then(() => false, () => true));
  await page.reload();
  await started(page);
  check(gone && (await mainMenuPlace(page)) !== null, 'with the server gone, a reload still starts the lesson');
  const offline = await download(page, () => page.click('#handout'), 'handout-offline.pdf').catch(() => null);
  check(offline?.bytes.equals(online.bytes), `and the handout, once downloaded, downloads again (${offline?.bytes.length} bytes)`);
  // Never downloaded, offline: the browser's own download says it failed.
  const [failed] = await Promise.all([never.waitForEvent('download', { timeout: 30000 }).catch(() => null),
                                      never.click('#handout')]);
  const why = failed && await failed.failure();
  check(why, `a handout never downloaded, asked for offline, is a failed download in the browser's list (${failed ? why : 'no download at all'})`);
  for (const { context } of opened)
    await context.close();
};

if (part('sent'))
  await firstVisit();
// Each part in a browser of its own, all at once: the lessons' animations
// run in real time.
await Promise.all([['pixels', pixelsPart], ['keys', keysPart], ['clicks', clicksPart], ['cover', coverPart], ['quit', quitPart], ['sizes', sizesPart],
                   ['phone', phonePart], ['handout', handoutPart]]
  .filter(([name]) => part(name)).map(([, run]) => run()));
if (part('offline'))
  await offlinePart();
console.log(failures ? `${failures} check(s) failed` : 'every check passed');
process.exit(failures ? 1 : 0);
