// Renders the courseware pictures from their HTML sources in assets/src:
// TeX to SVG with MathJax, page to PNG in Chromium, PNG to JPEG (cjpeg) or
// 24-bit BMP (ImageMagick), then records the hashes in assets/manifest.tsv.
// Each picture is also drawn at twice its display size (<name>@2x.jpg) for
// screens scaled above 100 %.
// Usage: node render-pictures.mjs [name …]   (no name: every picture)

import { createRequire } from 'node:module';
import { createHash } from 'node:crypto';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const toolsDir = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(toolsDir);
const assetsDir = path.join(root, 'assets');
const srcDir = path.join(assetsDir, 'src');
const outDir = path.join(toolsDir, 'out');
const pagesDir = path.join(outDir, 'pages');
const manifestPath = path.join(assetsDir, 'manifest.tsv');

// Every picture's output depends on these besides its own HTML and the files it links.
const toolFiles = ['tools/render-pictures', 'tools/render-pictures.mjs', 'tools/package-lock.json'];
const MANIFEST_HEADER = 'name\toutput\toutput_sha256\tsources_sha256\tsources\toutput_2x\toutput_2x_sha256';
// Sharp enough that strokes stay even at 200 %, small enough to keep the program
// near its 1x size; full colour resolution keeps coloured strokes clean.
const JPEG_2X_ARGS = ['-quality', '85', '-sample', '1x1', '-optimize'];

function readPictureTable() {
  const lines = fs.readFileSync(path.join(assetsDir, 'pictures.tsv'), 'utf8').split('\n').filter(Boolean);
  return lines.slice(1).map((line) => {
    // `source` names the picture whose page draws this one when two pictures are the same.
    const [name, format, w, h, dw, dh, source] = line.split('\t');
    const ext = format === 'bmp' ? 'bmp' : 'jpg';
    return { name, format, width: +w, height: +h, displayWidth: +dw, displayHeight: +dh, source: source || name,
             output: `assets/${name}.${ext}`, output2x: `assets/${name}@2x.jpg` };
  });
}

// ---- Sources and hashes -------------------------------------------------

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// Local files the page links (stylesheets, images), relative to the repository root.
function linkedFiles(html) {
  const found = new Set(['assets/src/common.css']);
  for (const m of html.matchAll(/\b(?:href|src)\s*=\s*"([^"#?:]+)"/g)) {
    const file = path.relative(root, path.resolve(srcDir, m[1]));
    if (fs.existsSync(path.join(root, file))) found.add(file);
  }
  return [...found].sort();
}

// Same value as `sha256sum FILE… | sha256sum` run from the repository root.
function sourcesHash(files) {
  const listing = files.map((f) => `${sha256(fs.readFileSync(path.join(root, f)))}  ${f}\n`).join('');
  return sha256(listing);
}

// ---- Formulas -----------------------------------------------------------

function makeTexRenderer() {
  const { mathjax } = require('mathjax-full/js/mathjax.js');
  const { TeX } = require('mathjax-full/js/input/tex.js');
  const { SVG } = require('mathjax-full/js/output/svg.js');
  const { liteAdaptor } = require('mathjax-full/js/adaptors/liteAdaptor.js');
  const { RegisterHTMLHandler } = require('mathjax-full/js/handlers/html.js');
  const { AllPackages } = require('mathjax-full/js/input/tex/AllPackages.js');

  const adaptor = liteAdaptor();
  RegisterHTMLHandler(adaptor);
  // Without noerrors/noundefined a typo in a formula stops the render instead of
  // drawing red error text into the picture.
  const packages = AllPackages.filter((p) => p !== 'noerrors' && p !== 'noundefined');
  const tex = new TeX({ packages, formatError: (_jax, err) => { throw err; } });
  const svg = new SVG({ fontCache: 'none' });
  const doc = mathjax.document('', { InputJax: tex, OutputJax: svg });

  return (source, display, px) => {
    const node = doc.convert(source, { display, em: px, ex: px / 2, containerWidth: 100 * px });
    let out = adaptor.innerHTML(node);
    // MathJax sizes in ex, which the Arabic fonts make far too large: size in px from the viewBox.
    const [, minY, vbW, vbH] = out.match(/viewBox="([^"]+)"/)[1].split(/\s+/).map(Number);
    const scale = px / 1000;
    const f = (v) => `${+(v * scale).toFixed(3)}px`;
    out = out.replace(/^<svg([^>]*)>/, (_all, attrs) => {
      const cleaned = attrs.replace(/\s(width|height|style)="[^"]*"/g, '');
      return `<svg${cleaned} width="${f(vbW)}" height="${f(vbH)}" style="vertical-align:${f(-(minY + vbH))}">`;
    });
    return out;
  };
}

const decodeEntities = (s) => s
  .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
  .replace(/&#39;/g, "'").replace(/&nbsp;/g, '\u00a0').replace(/&amp;/g, '&');

function typesetFormulas(html, renderTex) {
  const texElement = /<(span|div)(\s[^>]*\bclass\s*=\s*"(?:[^"]*\s)?tex(?:\s[^"]*)?"[^>]*)>([\s\S]*?)<\/\1>/g;
  return html.replace(texElement, (_all, tag, attrs, body) => {
    const pxAttr = attrs.match(/\bdata-px\s*=\s*"([\d.]+)"/);
    const px = pxAttr ? Number(pxAttr[1]) : 18;
    const source = decodeEntities(body).trim();
    try {
      return `<${tag}${attrs}>${renderTex(source, tag === 'div', px)}</${tag}>`;
    } catch (err) {
      throw new Error(`formula "${source}": ${err.message}`);
    }
  });
}

// ---- Page preparation ---------------------------------------------------

// The program stretches a picture to its display box by plain pixel sampling,
// taking for each screen pixel the picture pixel under its centre. Along an axis
// where the picture is smaller than its box (the program repeats pixels) the
// page is laid out at the display size and scaled down by CSS, so text stays
// sharp and letters and circles come out undistorted. Along an axis where the
// picture is larger than its box (the program drops pixels) the page is drawn at
// the display size and its pixels are repeated up to the picture size, so the
// sampling gives back exactly what was drawn: no thin stroke is lost.
function renderSize(pic) {
  return { width: Math.min(pic.width, pic.displayWidth), height: Math.min(pic.height, pic.displayHeight) };
}

// The body is positioned so that it is the containing block of absolutely placed
// content and so that a right-to-left page does not push it out to the left.
// `drawn` is the page's size in CSS pixels: the render size, or the display size
// for the 2x picture.
function preparePage(pic, html, renderTex, drawn) {
  const { width: W, height: H } = drawn;
  const { displayWidth: DW, displayHeight: DH } = pic;
  const bodyBox = W !== DW || H !== DH
    ? `width:${DW}px;height:${DH}px;transform-origin:0 0;transform:scale(${W / DW},${H / DH})`
    : `width:${W}px;height:${H}px`;
  const frameStyle =
    `<style>html{margin:0;padding:0;width:${W}px;height:${H}px;overflow:hidden}` +
    `body{margin:0;padding:0;overflow:hidden;position:absolute;left:0;top:0;${bodyBox}}</style>`;
  const base = `<base href="${pathToFileURL(srcDir).href}/">`;
  let page = typesetFormulas(html, renderTex);
  page = /<head[^>]*>/i.test(page) ? page.replace(/<head([^>]*)>/i, `<head$1>${base}`) : base + page;
  page = /<\/head>/i.test(page) ? page.replace(/<\/head>/i, `${frameStyle}</head>`) : page + frameStyle;
  return page;
}

// ---- Output conversion --------------------------------------------------

function readPpm(data) {
  const header = data.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('unexpected PPM header');
  return { width: +header[1], height: +header[2], pixels: data.subarray(header[0].length) };
}

// Nearest-neighbour enlargement with centre sampling: picture pixel s shows drawn
// pixel floor((s + 0.5) * drawn / picture); the program's sampling inverts it.
function enlargeTo(ppm, width, height) {
  if (ppm.width === width && ppm.height === height) return ppm;
  const pixels = Buffer.alloc(width * height * 3);
  const from = (s, drawn, total) => Math.floor(((s + 0.5) * drawn) / total);
  for (let y = 0; y < height; y++) {
    const sy = from(y, ppm.height, height);
    for (let x = 0; x < width; x++) {
      ppm.pixels.copy(pixels, (y * width + x) * 3, (sy * ppm.width + from(x, ppm.width, width)) * 3,
                      (sy * ppm.width + from(x, ppm.width, width)) * 3 + 3);
    }
  }
  return { width, height, pixels };
}

function encode(pic, pngPath) {
  const outPath = path.join(root, pic.output);
  const drawn = readPpm(execFileSync('convert', [pngPath, '-alpha', 'off', 'ppm:-'], { maxBuffer: 1 << 28 }));
  const full = enlargeTo(drawn, pic.width, pic.height);
  const ppm = Buffer.concat([Buffer.from(`P6\n${full.width} ${full.height}\n255\n`, 'latin1'), full.pixels]);
  if (pic.format === 'bmp') {
    // Without -type TrueColor ImageMagick writes a palette BMP.
    execFileSync('convert', ['ppm:-', '-type', 'TrueColor', `BMP3:${outPath}`], { input: ppm });
  } else {
    const args = ['-quality', '92', '-sample', '1x1', ...(pic.format === 'jpeg-progressive' ? ['-progressive'] : [])];
    fs.writeFileSync(outPath, execFileSync('cjpeg', args, { input: ppm, maxBuffer: 1 << 28 }));
  }
  return outPath;
}

// The 2x picture: the page at its display size, two device pixels per CSS pixel.
function encode2x(pic, pngPath) {
  const outPath = path.join(root, pic.output2x);
  const ppm = execFileSync('convert', [pngPath, '-alpha', 'off', 'ppm:-'], { maxBuffer: 1 << 28 });
  fs.writeFileSync(outPath, execFileSync('cjpeg', JPEG_2X_ARGS, { input: ppm, maxBuffer: 1 << 28 }));
  return outPath;
}

// What the learner sees: at 100 % (stretched to the display box by plain pixel
// sampling) and at 200 % (the 2x picture as embedded).
function writeReviewImages(pic, outPath, outPath2x) {
  const size = `${pic.displayWidth}x${pic.displayHeight}!`;
  execFileSync('convert', [outPath, '-sample', size, path.join(outDir, 'screen', `${pic.name}.png`)]);
  execFileSync('convert', [outPath2x, path.join(outDir, `${pic.name}@2x.png`)]);
}

// ---- Manifest -----------------------------------------------------------

function mergeManifest(rowsFile) {
  const order = readPictureTable().map((p) => p.name);
  const rows = new Map();
  const read = (file) => {
    if (!fs.existsSync(file)) return;
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      if (line && line !== MANIFEST_HEADER) rows.set(line.split('\t')[0], line);
    }
  };
  read(manifestPath);
  read(rowsFile);
  const body = order.filter((n) => rows.has(n)).map((n) => rows.get(n));
  // Written in place: the file itself is the lock other renders wait on.
  fs.writeFileSync(manifestPath, [MANIFEST_HEADER, ...body].join('\n') + '\n');
}

function recordInManifest(rows) {
  const rowsFile = path.join(outDir, `manifest-rows.${process.pid}.tsv`);
  fs.writeFileSync(rowsFile, rows.join('\n') + '\n');
  const res = spawnSync('flock', [manifestPath, process.execPath, fileURLToPath(import.meta.url),
                                  '--merge-manifest', rowsFile], { stdio: 'inherit' });
  fs.unlinkSync(rowsFile);
  if (res.status !== 0) throw new Error('could not update assets/manifest.tsv');
}

// ---- Contact sheet ------------------------------------------------------

async function writeContactSheet(page, capture, pictures) {
  const cells = pictures
    .filter((p) => fs.existsSync(path.join(outDir, 'screen', `${p.name}.png`)))
    .map((p) => {
      const img = pathToFileURL(path.join(outDir, 'screen', `${p.name}.png`)).href;
      const size = p.width === p.displayWidth && p.height === p.displayHeight
        ? `${p.width}×${p.height}` : `${p.width}×${p.height} → ${p.displayWidth}×${p.displayHeight}`;
      return `<figure><img src="${img}" width="${p.displayWidth}" height="${p.displayHeight}">` +
             `<figcaption>${p.name} <small>${size} ${p.format}</small></figcaption></figure>`;
    }).join('\n');
  const html = `<!doctype html><html><head><meta charset="utf-8"><style>
    body{margin:0;padding:12px;background:#8a8f98;font:12px "Noto Sans",sans-serif;width:1576px}
    .sheet{display:flex;flex-wrap:wrap;gap:14px;align-items:flex-start}
    figure{margin:0;background:#d9dce1;padding:6px;border-radius:4px}
    img{display:block;image-rendering:pixelated;outline:1px solid #333}
    figcaption{margin-top:4px} small{color:#444}</style></head>
    <body><div class="sheet">${cells}</div></body></html>`;
  const sheetHtml = path.join(outDir, 'contact-sheet.html');
  fs.writeFileSync(sheetHtml, html);
  await page.setViewportSize({ width: 1600, height: 800 });
  await page.goto(pathToFileURL(sheetHtml).href, { waitUntil: 'load' });
  const height = await page.evaluate(() => document.documentElement.scrollHeight);
  await capture(path.join(outDir, 'contact-sheet.png'), { width: 1600, height });
}

// ---- Main ---------------------------------------------------------------

// Draws the page at `drawn` CSS pixels into `pngPath`.
async function drawPage({ page, capture }, pic, html, renderTex, drawn, pngPath) {
  const pagePath = path.join(pagesDir, path.basename(pngPath, '.png') + '.html');
  fs.writeFileSync(pagePath, preparePage(pic, html, renderTex, drawn));
  await page.setViewportSize(drawn);
  await page.goto(pathToFileURL(pagePath).href, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  await capture(pngPath, drawn);
}

// Renders one picture and its 2x picture into assets/ and returns its manifest row.
async function renderPicture(pages, pic, renderTex) {
  const started = Date.now();
  const html = fs.readFileSync(path.join(srcDir, `${pic.source}.html`), 'utf8');
  const sources = [...new Set([`assets/src/${pic.source}.html`, ...linkedFiles(html), ...toolFiles])];
  const sourcesSha = sourcesHash(sources);
  const pngPath = path.join(outDir, `${pic.name}.png`);
  await drawPage(pages.at1x, pic, html, renderTex, renderSize(pic), pngPath);
  const outPath = encode(pic, pngPath);
  const png2xPath = path.join(pagesDir, `${pic.name}@2x.png`);
  await drawPage(pages.at2x, pic, html, renderTex,
                 { width: pic.displayWidth, height: pic.displayHeight }, png2xPath);
  const outPath2x = encode2x(pic, png2xPath);
  writeReviewImages(pic, outPath, outPath2x);
  console.log(`${pic.name}  ${pic.width}×${pic.height}  ${Date.now() - started} ms`);
  return [pic.name, pic.output, sha256(fs.readFileSync(outPath)), sourcesSha, sources.join(','),
          pic.output2x, sha256(fs.readFileSync(outPath2x))].join('\t');
}

async function main(names) {
  const table = readPictureTable();
  const unknown = names.filter((n) => !table.some((p) => p.name === n));
  if (unknown.length) throw new Error(`unknown picture(s): ${unknown.join(', ')} (see assets/pictures.tsv)`);
  // Naming a picture also renders the pictures drawn from its page.
  const chosen = names.length ? table.filter((p) => names.includes(p.name) || names.includes(p.source)) : table;
  const missing = chosen.filter((p) => !fs.existsSync(path.join(srcDir, `${p.source}.html`)));
  if (names.length && missing.length) {
    throw new Error(`no source for ${missing.map((p) => p.name).join(', ')} in assets/src`);
  }
  const todo = chosen.filter((p) => !missing.includes(p));
  for (const p of missing) console.log(`skip ${p.name}: no assets/src/${p.source}.html yet`);

  fs.mkdirSync(pagesDir, { recursive: true });
  fs.mkdirSync(path.join(outDir, 'screen'), { recursive: true });
  const renderTex = makeTexRenderer();
  const { chromium } = require('playwright-core');
  const browsers = [];
  const rows = [];
  try {
    // One browser per pixel density: what a 2x drawing leaves in the browser's
    // caches must not change a 1x picture by a single bit. The clip is in CSS
    // pixels; the capture has deviceScaleFactor device pixels per CSS pixel.
    const openPage = async (deviceScaleFactor) => {
      const browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run', '--hide-scrollbars'],
      });
      browsers.push(browser);
      const context = await browser.newContext({ deviceScaleFactor, viewport: { width: 800, height: 600 } });
      const page = await context.newPage();
      page.on('pageerror', (err) => console.error(`page error: ${err.message}`));
      // The DevTools capture directly: quicker than page.screenshot, which also
      // waits for animations and injects styles the pictures do not need.
      const cdp = await context.newCDPSession(page);
      const capture = async (file, { width, height }) => {
        const { data } = await cdp.send('Page.captureScreenshot', {
          format: 'png', optimizeForSpeed: true, captureBeyondViewport: true,
          clip: { x: 0, y: 0, width, height, scale: deviceScaleFactor } });
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
      };
      return { page, capture };
    };
    const pages = { at1x: await openPage(1), at2x: await openPage(2) };
    const { page, capture } = pages.at1x;
    const failed = [];
    for (const pic of todo) {
      try {
        rows.push(await renderPicture(pages, pic, renderTex));
      } catch (err) {
        failed.push(pic.name);
        console.error(`render-pictures: ${pic.name}: ${err.message}`);
      }
    }
    if (rows.length) recordInManifest(rows);
    await writeContactSheet(page, capture, table);
    if (failed.length) throw new Error(`not rendered: ${failed.join(', ')}`);
  } finally {
    await Promise.all(browsers.map((b) => b.close()));
  }
}

const args = process.argv.slice(2);
if (args[0] === '--merge-manifest') {
  mergeManifest(args[1]);
} else {
  main(args).catch((err) => { console.error(`render-pictures: ${err.message}`); process.exit(1); });
}
