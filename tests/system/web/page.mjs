// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in Debian's Chromium, as the page's test and its benchmark
// drive it: a fresh profile, the program's first frame, the main menu found
// on the page by its lime bands, places in the windows, and the words the
// page's live region says after each press.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

export const { chromium } = createRequire(new URL('../../../tools/', import.meta.url))('playwright-core');

// Places in the windows' client areas, as the screens' layout tables put
// them, and where each window stands beside the main menu.
export const at = {
  topic1: [273, 140], topic2: [273, 176], topic3: [273, 212], topic4: [273, 249], quit: [45, 264],
  form2and3Next: [481, 321],
  form3First: [464, 141], form3Second: [464, 186], form3Third: [464, 229], form3Note: [464, 269],
  form4Next: [493, 112], form4Curve: [494, 200], form4Drawing: [494, 252],
  form5Next: [468, 308], form5Exit: [64, 308], form5Drawing: [213, 232],
  // The law panels answer on their margins only, as the choice panels do.
  form5FirstLaw: [424, 89], form5SecondLaw: [424, 169], form5ThirdLaw: [424, 257],
  form6Next: [478, 164], form10Back: [440, 216], form10Frame: [30, 200],
  // The applications menu's aqua panel, the margins of its two choices and its Exit.
  form7Panel: [14, 200], form7Projectile: [139, 136], form7Limits: [138, 215], form7Exit: [272, 288],
  form8Next: [441, 304], form8Drawing: [259, 238], form9Next: [477, 134],
};
export const windowOffset = {
  Form1: [0, 0], Form2: [2, 0], Form3: [0, 0], Form4: [0, 0], Form5: [0, 0], Form6: [0, 0],
  Form7: [0, 0], Form8: [0, 0], Form9: [0, 0],
  Form10: [0, 0], Form11: [57, 7], Form12: [0, 0], Form13: [7, -14], Form14: [-4, -95],
};
// The main menu's two lime bands, together: from (16, 8) to (521, 113).
export const limeBands = { left: 16, top: 8, width: 505, height: 105 };
// The marquees, which move from the first tick: not compared.
export const marquees = [[16, 8, 505, 41], [8, 296, 401, 41]];

// A fresh profile in the folder `run`, its HOME there too.
let profiles = 0;
export async function open(run, contextOptions) {
  const profile = path.join(run, `profile-${++profiles}`);
  const home = path.join(run, 'home');
  fs.mkdirSync(home, { recursive: true });
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    env: { ...process.env, HOME: home },
    args: ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
    ...contextOptions,
  });
  // A busy machine may take long over a phone's large screenshot.
  context.setDefaultTimeout(120000);
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  return { context, page, profile };
}

// Waits for the program's first frame on the page.
export async function started(page) {
  await page.waitForFunction(() => !document.getElementById('screen').hidden, null, { timeout: 120000 });
  await page.waitForTimeout(700);
}

// Whether `holds` comes true within `ms` milliseconds.
export async function within(ms, holds) {
  for (const end = Date.now() + ms; Date.now() < end;) {
    if (await holds())
      return true;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  return false;
}

// Pixels of a PNG, decoded by the browser.
export async function pixels(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
             data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png.toString('base64'));
}

// Where the main menu lies on the page, and at what scale: its two lime bands.
export async function mainMenuPlace(page) {
  const shot = await pixels(page, await page.screenshot({ scale: 'css' }));
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const i = 4 * (y * shot.width + x);
      if (shot.data[i] < 8 && shot.data[i + 1] > 247 && shot.data[i + 2] < 8) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  }
  if (right < 0)
    return null;
  const scale = (right - left + 1) / limeBands.width;
  return { scale, x: left - limeBands.left * scale, y: top - limeBands.top * scale, shot };
}

// The page's point of a place in a window's client area (named, or given).
export const pointOf = (place, form, name) => {
  const [dx, dy] = windowOffset[form];
  const [x, y] = typeof name === 'string' ? at[name] : name;
  return [place.x + (x + dx) * place.scale, place.y + (y + dy) * place.scale];
};

// What the live region says, as Chromium's accessibility tree holds it: its
// words, and which of the page's text nodes hold them (each utterance is
// new text, so the same words said again are heard again).
const treeReaders = new WeakMap();  // one session a page, so that it is read often
export async function liveWords(page) {
  if (!treeReaders.has(page))
    treeReaders.set(page, page.context().newCDPSession(page));
  const { nodes } = await (await treeReaders.get(page)).send('Accessibility.getFullAXTree');
  const region = nodes.find((node) => node.role?.value === 'status');
  if (!region)
    return { words: null, said: null };
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const texts = [], said = [];
  const collect = (node) => {
    if (node.role?.value === 'StaticText' && node.name?.value) {
      texts.push(node.name.value);
      said.push(node.backendDOMNodeId);
    }
    for (const child of node.childIds ?? [])
      if (byId.has(child))
        collect(byId.get(child));
  };
  collect(region);
  return { words: texts.join(''), said: said.join() };
}

// One press (of a key, or a point) and what the live region says after it,
// once it has said something new; or whether `done` came first; null when
// nothing came within `patience` ms (15 s).
export async function step(page, press, done = async () => false, patience = 15000) {
  const before = await liveWords(page);
  await press();
  for (let waited = 0; waited < patience / 50; waited++) {
    await page.waitForTimeout(50);
    if (await done())
      return { done: true };
    const now = await liveWords(page);
    if (now.words && now.said !== before.said)
      return { words: now.words };
  }
  return null;
}

// One press and the next `count` utterances of the live region after it,
// each within 15 s of the one before.
export async function hear(page, press, count) {
  let last = await liveWords(page);
  await press();
  const heard = [];
  for (let waited = 0; heard.length < count && waited < 300; waited++) {
    await page.waitForTimeout(50);
    const now = await liveWords(page);
    if (now.words && now.said !== last.said) {
      heard.push(now.words);
      waited = 0;
    }
    last = now;
  }
  return heard;
}

export const mainMenuInFront = (page, place) => async () => {
  const now = await mainMenuPlace(page);
  return now !== null && Math.abs(now.x - place.x) < 2 && Math.abs(now.scale - place.scale) < 0.01;
};

// What the server sent since its log (nginx.conf.in's, `sent`) was `offset`
// bytes long: the requests (method, path, status, bytes, encoding) and their
// bytes added up.
export function sentSince(log, offset) {
  const requests = fs.readFileSync(log).subarray(offset).toString().trim().split('\n').map((line) => line.split(' '));
  return { requests, bytes: requests.reduce((sum, request) => sum + Number(request[3]), 0) };
}
