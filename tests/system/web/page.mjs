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
  form2and3Next: [481, 321], form4Next: [493, 112], form4Curve: [494, 200],
  form5Exit: [64, 308], form6Next: [478, 164], form10Back: [440, 216], form10Frame: [30, 200],
  // The applications menu's aqua panel, the margins of its two choices and its Exit.
  form7Panel: [14, 200], form7Projectile: [139, 136], form7Limits: [138, 215], form7Exit: [272, 288],
  form8Next: [441, 304], form9Next: [477, 134],
};
export const windowOffset = { Form1: [0, 0], Form5: [0, 0], Form2: [2, 0], Form3: [0, 0], Form4: [0, 0], Form6: [0, 0],
                              Form7: [0, 0], Form8: [0, 0], Form9: [0, 0], Form10: [0, 0] };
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

// The page's point of a place in a window's client area.
export const pointOf = (place, form, name) => {
  const [dx, dy] = windowOffset[form];
  const [x, y] = at[name];
  return [place.x + (x + dx) * place.scale, place.y + (y + dy) * place.scale];
};

// The live region's words, as Chromium's accessibility tree holds them.
export async function liveWords(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const region = nodes.find((node) => node.role?.value === 'status');
  if (!region)
    return null;
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const texts = [];
  const collect = (node) => {
    if (node.role?.value === 'StaticText' && node.name?.value)
      texts.push(node.name.value);
    for (const child of node.childIds ?? [])
      if (byId.has(child))
        collect(byId.get(child));
  };
  collect(region);
  return texts.join('');
}

// One press (of a key, or a point) and what the live region says after it,
// once its words have changed; or whether `done` came first; null when
// nothing came within `patience` ms (15 s).
export async function step(page, press, done = async () => false, patience = 15000) {
  const before = await liveWords(page);
  await press();
  for (let waited = 0; waited < patience / 100; waited++) {
    await page.waitForTimeout(100);
    if (await done())
      return { done: true };
    const words = await liveWords(page);
    if (words && words !== before)
      return { words };
  }
  return null;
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
