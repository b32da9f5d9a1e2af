// Renders the window icon from assets/src/icon.html: assets/icon.png at 256 × 256,
// and assets/icon.ico at 32 × 32 in 16 colours (each pixel the mean of an 8 × 8
// block of the large one, then an undithered 16-colour palette).
// Usage: node tools/figures/render-icon.mjs   (needs the npm packages of tools/)

import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const toolsDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const assetsDir = path.resolve(toolsDir, '../assets');
const require = createRequire(path.join(toolsDir, 'package.json'));
const { chromium } = require('playwright-core');

const size = 256;
const png = path.join(assetsDir, 'icon.png');
const ico = path.join(assetsDir, 'icon.ico');

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--hide-scrollbars'],
});
try {
  const page = await browser.newPage({ viewport: { width: size, height: size }, deviceScaleFactor: 1 });
  await page.goto(pathToFileURL(path.join(assetsDir, 'src', 'icon.html')).href, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  await page.screenshot({ path: png, clip: { x: 0, y: 0, width: size, height: size } });
} finally {
  await browser.close();
}
execFileSync('convert', [png, '-alpha', 'off', '-filter', 'Box', '-resize', '32x32', '+dither', '-colors', '16',
                         '-type', 'Palette', `ICO:${ico}`]);
console.log('wrote assets/icon.png and assets/icon.ico');
