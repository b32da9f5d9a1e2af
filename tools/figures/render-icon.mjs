// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the courseware's icon from its drawing, assets/src/icon.svg:
//   assets/icon.ico        the window icon: 32 × 32 in 16 colours, drawn without
//                          smoothing so every pixel keeps one of the drawing's
//                          colours, and 64 × 64 smooth for displays at twice the density;
//   assets/icons/N.png     the application icon, smooth, at every desktop size;
//   assets/icons/courseware.ico  the same sizes in one file, for Windows.
// Usage: node tools/figures/render-icon.mjs   (needs the npm packages of tools/)

import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const toolsDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const assetsDir = path.resolve(toolsDir, '../assets');
const iconsDir = path.join(assetsDir, 'icons');
const source = path.join(assetsDir, 'src', 'icon.svg');
const require = createRequire(path.join(toolsDir, 'package.json'));
const { chromium } = require('playwright-core');

const desktopSizes = [16, 22, 24, 32, 48, 64, 128, 256];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'render-icon-'));
fs.mkdirSync(iconsDir, { recursive: true });

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--hide-scrollbars'],
});
async function render(size, file, crisp) {
  const page = await browser.newPage({ viewport: { width: size, height: size }, deviceScaleFactor: 1 });
  await page.goto(pathToFileURL(source).href, { waitUntil: 'load' });
  await page.evaluate(([size, crisp]) => {
    const svg = document.documentElement;
    svg.setAttribute('width', size);
    svg.setAttribute('height', size);
    if (crisp) svg.setAttribute('shape-rendering', 'crispEdges');
  }, [size, crisp]);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: size, height: size } });
  await page.close();
}
try {
  await render(32, path.join(work, 'window-32.png'), true);
  for (const size of desktopSizes) await render(size, path.join(iconsDir, `${size}.png`), false);
} finally {
  await browser.close();
}

// Strip the metadata that would make the files differ from one render to the next.
const pngOptions = ['-strip', '-define', 'png:exclude-chunks=date,time'];
for (const size of desktopSizes) {
  const file = path.join(iconsDir, `${size}.png`);
  execFileSync('convert', [file, '-alpha', 'off', ...pngOptions, file]);
}
execFileSync('convert', [path.join(work, 'window-32.png'), '-alpha', 'off', '+dither', '-colors', '16',
                         '-type', 'Palette', path.join(work, 'window-32.bmp')]);
execFileSync('convert', [path.join(work, 'window-32.bmp'), path.join(iconsDir, '64.png'),
                         `ICO:${path.join(assetsDir, 'icon.ico')}`]);
execFileSync('convert', [...desktopSizes.filter((s) => s !== 22).map((s) => path.join(iconsDir, `${s}.png`)),
                         `ICO:${path.join(iconsDir, 'courseware.ico')}`]);
fs.rmSync(work, { recursive: true });
console.log('wrote assets/icon.ico, assets/icons/*.png and assets/icons/courseware.ico');
