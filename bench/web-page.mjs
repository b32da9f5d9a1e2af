// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's first frame, download and memory against a bare Qt window's page
// (web-bare-window.cpp, the same Qt, flags and page), in the same run of
// Debian's Chromium: fresh profiles by turns, the order alternating.
//
//   node web-page.mjs COURSEWARE_URL BARE_URL RUN_FOLDER [--runs N] [--walks N]
import fs from 'node:fs';
import path from 'node:path';
import { mainMenuInFront, mainMenuPlace, open, pixels, pointOf, sentSince, started, step } from '../tests/system/web/page.mjs';

const [coursewareUrl, bareUrl, run, ...options] = process.argv.slice(2);
// Each page and its server's log (serve.sh's, in RUN_FOLDER).
const courseware = { url: coursewareUrl, log: path.join(run, 'courseware', 'access.log') };
const bare = { url: bareUrl, log: path.join(run, 'bare', 'access.log') };
const option = (name, otherwise) => {
  const i = options.indexOf(name);
  return i < 0 ? otherwise : Number(options[i + 1]);
};
const runs = option('--runs', 7), walks = option('--walks', 3);

// In the page before its scripts run. Qt's compositor draws each window from
// a texture that it fills from the window's pixels in the animation frame
// that shows them: the first frame is the first filling of a texture of the
// main menu's size (536 × 348 at scale 1), timed from the navigation. The
// program's memory is the WebAssembly.Memory its instance exports.
const probe = () => {
  window.benchFirstFrame = null;
  const filled = (width, height) => {
    if (window.benchFirstFrame === null && width === 536 && height === 348)
      window.benchFirstFrame = performance.now();
  };
  for (const context of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    const texImage2D = context.texImage2D, texSubImage2D = context.texSubImage2D;
    context.texImage2D = function (...args) {
      if (args.length >= 9)
        filled(args[3], args[4]);
      return texImage2D.apply(this, args);
    };
    context.texSubImage2D = function (...args) {
      if (args.length >= 8)
        filled(args[4], args[5]);
      return texSubImage2D.apply(this, args);
    };
  }
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async function (...args) {
    const result = await instantiate.apply(this, args);
    const instance = result instanceof WebAssembly.Instance ? result : result.instance;
    window.benchMemory = Object.values(instance.exports).find((value) => value instanceof WebAssembly.Memory);
    return result;
  };
};

// The browser's processes (by the profile on its command line, then their
// children) and the private memory of each kind, in MiB; and how much of it
// is the program's memory (the renderer's mapping of `wasmBytes`) that the
// program has touched: a WebAssembly memory never gives pages back.
function processMemory(profile, wasmBytes) {
  const children = new Map();
  let browser = null;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const parent = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
      children.set(parent, [...(children.get(parent) ?? []), pid]);
      // Chromium's children write their command lines over as one string.
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (command.includes(`--user-data-dir=${profile}\0`) && !command.includes('--type='))
        browser = pid;
    } catch { /* ended meanwhile */ }
  }
  const memory = {};
  let touched = 0;
  const visit = (pid) => {
    try {
      const kind = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([\w-]+)/)?.[1] ?? 'browser';
      const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const kib = [...rollup.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+) kB/gm)].reduce((sum, m) => sum + Number(m[1]), 0);
      memory[kind] = (memory[kind] ?? 0) + kib / 1024;
      if (kind === 'renderer') {
        for (const mapping of fs.readFileSync(`/proc/${pid}/smaps`, 'utf8').split(/^(?=[0-9a-f]+-[0-9a-f]+ )/m)) {
          if (Number(mapping.match(/^Size:\s+(\d+) kB/m)?.[1]) * 1024 === wasmBytes)
            touched += [...mapping.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+) kB/gm)].reduce((sum, m) => sum + Number(m[1]), 0) / 1024;
        }
      }
    } catch { /* ended meanwhile */ }
    for (const child of children.get(pid) ?? [])
      visit(child);
  };
  if (browser)
    visit(browser);
  return { processes: memory, touched };
}

// One load in a fresh profile at the size where the courseware is at scale
// 1 exactly (its main menu's client area 536 × 348 pixels, as the bare
// window's): the first frame, when the program had arrived, and what the
// server sent (all of it, where `then` waits for the service worker too).
async function load(site, then = async () => {}) {
  const { context, page, profile } = await open(run, { viewport: { width: 592, height: 620 } });
  const log = fs.statSync(site.log).size;
  await context.addInitScript(probe);
  await page.goto(site.url);
  await page.waitForFunction(() => window.benchFirstFrame !== null, null, { timeout: 120000, polling: 50 });
  const times = await page.evaluate(() => ({
    firstFrame: window.benchFirstFrame,
    program: performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'))?.responseEnd,
  }));
  const after = await then(page, profile);
  await context.close();
  return { ...times, ...after, sent: sentSince(site.log, log).bytes };
}

// The memory a few seconds after `ready`, once the service worker has kept
// the page: the wasm memory and the processes'.
async function memoryOf(page, profile) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(3000);
  // The JavaScript garbage of a minute of animations (some 75 MiB after
  // every topic) collected first, as the page would collect it sooner or later.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.detach();
  await page.waitForTimeout(1000);
  const wasmBytes = await page.evaluate(() => window.benchMemory.buffer.byteLength);
  return { wasm: wasmBytes / 2 ** 20, ...processMemory(profile, wasmBytes) };
}

// Every topic of the courseware walked to its end by clicks, as a learner
// does: the history with its curve window, the planets, the fall, and both
// applications; back on the main menu at the end.
async function walkEveryTopic(page) {
  await started(page);
  const place = await mainMenuPlace(page);
  const click = async (form, name) => { const [x, y] = pointOf(place, form, name); await page.mouse.click(x, y); };
  const home = mainMenuInFront(page, place);
  const applicationsMenu = async () => {
    const [x, y] = pointOf(place, 'Form7', 'form7Panel');
    const shot = await pixels(page, await page.screenshot({ clip: { x, y, width: 1, height: 1 } }));
    return shot.data[0] < 16 && shot.data[1] > 239 && shot.data[2] > 239;
  };
  // Presses until `done`, or until a press brings nothing new (at most 40).
  const through = async (press, done) => {
    for (let presses = 0; presses < 40; presses++) {
      const heard = await step(page, press, done);
      if (!heard || heard.done)
        return;
    }
  };
  await click('Form1', 'topic1');
  for (let presses = 0; presses < 7; presses++)
    await step(page, () => click('Form2', 'form2and3Next'));
  await click('Form3', 'form2and3Next');
  await page.waitForTimeout(1500);
  await click('Form4', 'form4Curve');
  await page.waitForTimeout(1500);
  await click('Form10', 'form10Back');
  await page.waitForTimeout(1500);
  await through(() => click('Form4', 'form4Next'), home);
  await step(page, () => click('Form1', 'topic2'));
  await through(() => page.keyboard.press('Enter'), home);
  await step(page, () => click('Form1', 'topic3'));
  await through(() => click('Form6', 'form6Next'), home);
  for (const [choice, next] of [['form7Projectile', ['Form8', 'form8Next']], ['form7Limits', ['Form9', 'form9Next']]]) {
    await step(page, () => click('Form1', 'topic4'));
    await page.waitForTimeout(1500);
    await click('Form7', choice);
    // The limits screen shows its buttons once its heading has come in.
    await page.waitForTimeout(6000);
    await through(() => click(...next), applicationsMenu);
    await click('Form7', 'form7Exit');
    await page.waitForTimeout(1500);
  }
  return { walked: await home() };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const range = (values) => `${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;

// One load of each first, to warm the machine's caches (files, Chromium).
await load(bare);
await load(courseware);
const frames = { courseware: [], bare: [], ratio: [] };
for (let pair = 0; pair < runs; pair++) {
  const order = pair % 2 ? ['courseware', 'bare'] : ['bare', 'courseware'];
  const times = {};
  for (const which of order)
    times[which] = await load(which === 'bare' ? bare : courseware);
  for (const which of order)
    frames[which].push(times[which]);
  frames.ratio.push(times.courseware.firstFrame / times.bare.firstFrame);
  console.log(`pair ${pair + 1}: first frame ${times.courseware.firstFrame.toFixed(0)} ms (program in at ${
    times.courseware.program.toFixed(0)} ms), bare window ${times.bare.firstFrame.toFixed(0)} ms (in at ${
    times.bare.program.toFixed(0)} ms)`);
}

const memory = { courseware: [], start: [], bare: [] };
for (let walk = 0; walk < walks; walk++) {
  const bareLoad = await load(bare, memoryOf);
  memory.bare.push(bareLoad);
  memory.start.push(await load(courseware, memoryOf));
  const lesson = await load(courseware, async (page, profile) => ({
    ...await walkEveryTopic(page), ...await memoryOf(page, profile) }));
  memory.courseware.push(lesson);
  const processes = (m) => Object.entries(m.processes).map(([kind, mib]) => `${kind} ${mib.toFixed(1)}`).join(', ');
  console.log(`walk ${walk + 1}: ${lesson.walked ? 'every topic walked' : 'NOT back on the main menu'}; wasm memory ${
    lesson.wasm} MiB against ${bareLoad.wasm} MiB; private MiB: ${processes(lesson)} against ${processes(bareLoad)}`);
}

const firstFrames = (which) => frames[which].map((times) => times.firstFrame);
const arrivals = (which) => frames[which].map((times) => times.program);
const total = (m) => Object.values(m.processes).reduce((sum, mib) => sum + mib, 0);
const renderer = (m) => m.processes.renderer ?? 0;
const megabytes = (which) => (median(memory[which].map((m) => m.sent)) / 1e6).toFixed(2);
const differences = (figure, which = 'courseware') => memory[which].map((m, i) => figure(m) - figure(memory.bare[i]));
const rows = [
  ['first frame of the main menu, median (min–max)', `${median(firstFrames('courseware')).toFixed(0)} ms (${range(firstFrames('courseware'))})`],
  ['the bare window\'s first frame', `${median(firstFrames('bare')).toFixed(0)} ms (${range(firstFrames('bare'))})`],
  ['ratio, pair by pair (goal ≤ 1.20×)', `${median(frames.ratio).toFixed(2)}× (${Math.min(...frames.ratio).toFixed(2)}–${Math.max(...frames.ratio).toFixed(2)})`],
  ['program downloaded (courseware / bare)', `${median(arrivals('courseware')).toFixed(0)} / ${median(arrivals('bare')).toFixed(0)} ms`],
  ['sent on a first visit, as nginx\'s log adds it up (goal ≤ 6 MB)', `${megabytes('courseware')} MB (bare window ${megabytes('bare')} MB)`],
  ['wasm memory after every topic / bare, of it touched', `${median(memory.courseware.map((m) => m.wasm))} / ${median(memory.bare.map((m) => m.wasm))} MiB, ${
    median(memory.courseware.map((m) => m.touched)).toFixed(1)} / ${median(memory.bare.map((m) => m.touched)).toFixed(1)} MiB`],
  ['the courseware at its start, all processes, against the bare window\'s', `+${median(differences(total, 'start')).toFixed(1)} MiB (touched wasm memory ${
    median(memory.start.map((m) => m.touched)).toFixed(1)} MiB)`],
  ['renderer\'s private memory, against the bare window\'s', `+${median(differences(renderer)).toFixed(1)} MiB (${median(memory.bare.map(renderer)).toFixed(1)} MiB bare)`],
  ['all of the browser\'s processes, against the bare window\'s (goal ≤ +20 MB)', `+${median(differences(total)).toFixed(1)} MiB (${median(memory.bare.map(total)).toFixed(1)} MiB bare)`],
];
console.log(`\n${runs} pairs of fresh profiles, ${walks} walks of every topic`);
for (const [what, figure] of rows)
  console.log(`  ${what.padEnd(78)} ${figure}`);
fs.writeFileSync(path.join(run, 'figures.json'), JSON.stringify({ frames, memory }, null, 1));
process.exit(memory.courseware.every((m) => m.walked) ? 0 : 1);
