// The web page in Debian's Chromium, served by nginx (browser-test): what
// the server sends, and what its program leaves out; the main menu's pixels
// against the desktop's reference frame; topics walked to their end by keys
// and by clicks, with the words of each step in the page's live region, read
// from Chromium's accessibility tree; a figure window opened and closed; the
// quit question both ways; the fit at a phone's size with touch and again
// after a resize; the handout downloaded; a reload with the server gone, and
// the handout again.
//
//   node web-test.mjs URL RUN_FOLDER REFERENCE_FRAMES
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { mainMenuInFront, mainMenuPlace, marquees, open as openIn, pixels, pointOf, sentSince, started,
         step, within } from './page.mjs';

const [url, run, frames] = process.argv.slice(2);
// Only the parts named in WEB_TEST_ONLY (by their headings' first word), while
// one is being mended.
const only = process.env.WEB_TEST_ONLY?.split(',');
const part = (name) => !only || only.includes(name);

// A fresh profile of Debian's Chromium, in the run's folder.
const open = (contextOptions) => openIn(run, contextOptions);

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
};

// Presses until `done` holds (at most `most` times), each press bringing new
// words; returns the words of each step.
async function walk(page, press, done, what, most = 40) {
  const said = [];
  for (let presses = 0; presses < most; presses++) {
    const heard = await step(page, press, done);
    if (heard?.done)
      return said;
    if (!heard) {
      fs.writeFileSync(path.join(run, `stuck-${what.replaceAll(' ', '-')}.png`), await page.screenshot());
      check(false, `${what}: nothing new after press ${presses + 1} (${said.length} steps heard)`);
      return said;
    }
    said.push(heard.words);
    if (process.env.WEB_TEST_SHOTS)
      console.log(`${what} ${presses + 1}: ${heard.words}`);
    if (process.env.WEB_TEST_SHOTS)
      fs.writeFileSync(path.join(run, `${what.replaceAll(' ', '-')}-${presses + 1}.png`), await page.screenshot());
  }
  check(false, `${what}: no end after ${most} presses`);
  return said;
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

// --- Topics and a figure window at 1366×768 ---------------------------------
// A page at a laptop's size, the main menu found on it.
async function lesson() {
  const { context, page } = await open({ viewport: { width: 1366, height: 768 } });
  await page.goto(url);
  await started(page);
  const place = await mainMenuPlace(page);
  const click = async (form, name) => { const [x, y] = pointOf(place, form, name); await page.mouse.click(x, y); };
  return { context, page, place, click, backHome: mainMenuInFront(page, place) };
}

const keysPart = async () => {
  const { context, page, place, backHome } = await lesson();
  check(place && place.scale > 1.2, `the main menu fills a 1366×768 page (scale ${place?.scale?.toFixed(3)})`);
  fs.writeFileSync(path.join(run, 'main-menu-1366x768.png'), await page.screenshot());
  // Topic 2 by keys: Tab to it, Return, and the title's words once it has
  // come down; in the lesson Next has the focus.
  await page.keyboard.press('Tab');
  const title = await step(page, () => page.keyboard.press('Enter'));
  // B, a clicker's blank-screen button, makes the whole lesson black; Space
  // ends it without pressing the focused Next (the walk below hears every
  // step).
  let brightest;
  const black = async () => {
    const shot = await pixels(page, await page.locator('#screen').screenshot());
    brightest = shot.data.reduce((most, value, i) => (i % 4 === 3 ? most : Math.max(most, value)), 0);
    return brightest === 0;
  };
  await page.keyboard.press('b');
  check(await within(60000, black), `B makes the whole lesson black (its brightest colour value ${brightest}, 0 asked)`);
  await page.keyboard.press('Space');
  check(await within(60000, async () => !await black()), 'Space ends the black screen');
  const planets = await walk(page, () => page.keyboard.press('Enter'), backHome, 'topic 2 by keys');
  check(title && planets.length === 3 && planets.every((words) => /[\u0600-\u06ff]/.test(words)),
        `topic 2 walked by keys to its end, the title's and each step's words in the live region (${planets.length} steps)`);
  fs.writeFileSync(path.join(run, 'words-topic2.txt'), [title?.words, ...planets].join('\n') + '\n');
  await context.close();
};

const clicksPart = async () => {
  const { context, page, click, backHome } = await lesson();
  const title = await step(page, () => click('Form1', 'topic3'));
  const fall = await walk(page, () => click('Form6', 'form6Next'), backHome, 'topic 3 by clicks');
  check(title && fall.length === 6, `topic 3 walked by clicks to its end (${fall.length} steps)`);
  await context.close();
};

const historyPart = async () => {
  const { context, page, place, click, backHome } = await lesson();
  // Topic 1 by clicks through its three screens: the history's title and
  // five scientists, the principles' screen, then the study of motion (whose
  // title is its window's name, not said again), whose curve window opens and
  // closes on the way. Form2's and Form3's Next overlap at one point.
  await click('Form1', 'topic1');
  const history = [];
  for (let presses = 0; presses < 7; presses++)
    history.push((await step(page, () => click('Form2', 'form2and3Next')))?.words);
  check(history.every(Boolean), `topic 1: each of Next's 7 clicks to the principles brings its words (${history.filter(Boolean).length})`);
  await click('Form3', 'form2and3Next');
  await page.waitForTimeout(1500);
  const teal = async () => {
    const [x, y] = pointOf(place, 'Form10', 'form10Frame');
    const shot = await pixels(page, await page.screenshot({ clip: { x, y, width: 1, height: 1 } }));
    return shot.data[0] < 16 && Math.abs(shot.data[1] - 128) < 16 && Math.abs(shot.data[2] - 128) < 16;
  };
  await click('Form4', 'form4Curve');
  await page.waitForTimeout(1500);
  check(await teal(), 'the curve window opens over the lesson');
  fs.writeFileSync(path.join(run, 'curve-window.png'), await page.screenshot());
  await click('Form10', 'form10Back');
  await page.waitForTimeout(1500);
  check(!(await teal()), 'its Back closes it');
  const motion = await walk(page, () => click('Form4', 'form4Next'), backHome, 'topic 1 by clicks');
  check(motion.length === 5, `topic 1 walked by clicks to its end (${motion.length} steps of the study of motion)`);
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
const phonePart = async () => {
  const { context, page } = await open({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
                                         isMobile: true, hasTouch: true });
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
  // Now and then a tap goes unanswered in headless Chromium (once in about
  // ten runs of CI); a second tap tells a lost tap from an Exit that fails.
  const menuBack = () => within(10000, async () => (await mainMenuPlace(page))?.x === upright.x);
  await tap(upright, 'Form5', 'form5Exit');
  let back = await menuBack();
  if (!back) {
    console.log('note a tap on the Exit went unanswered; tapped again');
    await tap(upright, 'Form5', 'form5Exit');
    back = await menuBack();
  }
  check(back, 'a tap on its Exit brings the main menu back');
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
  }
  await context.close();
};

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
await Promise.all([['pixels', pixelsPart], ['keys', keysPart], ['clicks', clicksPart], ['history', historyPart], ['quit', quitPart], ['phone', phonePart],
                   ['handout', handoutPart]]
  .filter(([name]) => part(name)).map(([, run]) => run()));
if (part('offline'))
  await offlinePart();
console.log(failures ? `${failures} check(s) failed` : 'every check passed');
process.exit(failures ? 1 : 0);
