// Checks a static site folder the way a reader's browser meets it: the Nu
// HTML checker on the whole folder, then every page opened from file:// in
// headless Chromium, which must log no console error or warning, raise no
// page error, fail no request and ask for nothing outside the folder; axe
// finds no WCAG 2.1 A or AA violation; no page scrolls sideways at 360 px;
// every page is reached from index.html by links, and every link and
// #anchor resolves. It prints each failure with its page, then
// "N passed, N failed" (one check of one page each), and exits 1 on any
// failure, 2 when it could not run.
//
// Chromium runs in a fresh profile with background networking, component
// updates and sync off, 360 px wide; a request that leaves the folder is
// recorded and refused. axe is injected into each page as a script and
// run with preload: false, which file:// needs.
//
// Usage: node check-site.js --modules DIR [--shots DIR] SITE [PAGE...]
//   --modules DIR  the node_modules folder of package-lock.json beside it
//   --shots DIR    where the screenshots of the PAGEs go, each PAGE at
//                  360 px and at 1280 px wide (NAME-360.png, NAME-1280.png)
// Chromium is $ZMK_CHROMIUM or the chromium on PATH, java the one on PATH.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL, fileURLToPath } = require('url');

const kAxeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const kPhoneWidth = 360;
const kDesktop = { width: 1280, height: 800 };
const kPagesAtOnce = 4;
const kPageChecks = ['valid HTML', 'console', 'requests', 'axe', `${kPhoneWidth} px`, 'links',
  'reached'];

function usage(message) {
  process.stderr.write(`check-site: ${message}\n` +
    'usage: node check-site.js --modules DIR [--shots DIR] SITE [PAGE...]\n');
  process.exit(2);
}

function parseArguments(argv) {
  const options = { modules: null, shots: null, site: null, shotPages: [] };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--modules' || arg === '--shots') {
      if (i + 1 >= argv.length) usage(`${arg} needs a folder`);
      options[arg.slice(2)] = path.resolve(argv[++i]);
    } else if (arg.startsWith('--')) {
      usage(`unknown option ${arg}`);
    } else if (options.site === null) {
      options.site = path.resolve(arg);
    } else {
      options.shotPages.push(arg);
    }
  }
  if (options.modules === null) usage('--modules is missing');
  if (options.site === null) usage('the site folder is missing');
  if (options.shotPages.length > 0 && options.shots === null) usage('PAGEs need --shots');
  if (!fs.statSync(options.site, { throwIfNoEntry: false })?.isDirectory()) {
    usage(`${options.site} is not a folder`);
  }
  return options;
}

// The program NAME on PATH, or null.
function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir || '.', name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      if (fs.statSync(file).isFile()) return file;
    } catch (e) {
      // not in this folder
    }
  }
  return null;
}

// Every file below DIR, as paths relative to it with "/" between names.
function filesBelow(dir, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(dir, prefix), { withFileTypes: true })) {
    const name = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) {
      files.push(...filesBelow(dir, name));
    } else {
      files.push(name);
    }
  }
  return files.sort();
}

// The failures of one run, by page and check; every page passes a check
// it has no failure in.
class Findings {
  constructor(pages) {
    this.pages = pages;
    this.failures = [];
  }

  fail(page, check, message) {
    this.failures.push({ page, check, message });
  }

  report() {
    // By page, then in the order of the checks, whatever order they ran in.
    const order = (f) => `${f.page}\n${String(kPageChecks.indexOf(f.check) + 1).padStart(2)}`;
    const compare = (a, b) => (order(a) < order(b) ? -1 : Number(order(a) > order(b)));
    const sorted = [...this.failures].sort(compare);
    for (const f of sorted) process.stdout.write(`FAIL ${f.page}: ${f.message}\n`);
    const failed = new Set(this.failures.map((f) => `${f.page}\n${f.check}`));
    const total = this.pages.length * kPageChecks.length +
      [...failed].filter((key) => !this.pages.includes(key.split('\n')[0])).length;
    process.stdout.write(`${total - failed.size} passed, ${failed.size} failed\n`);
    return failed.size === 0;
  }
}

// The Nu HTML checker over the whole folder, its pages and SVG files
// (the downloads are no HTML); each error goes to its page. It runs
// while the browser opens the pages.
async function validate(site, modules, findings) {
  const java = onPath('java');
  if (!java) {
    findings.fail('(site)', 'valid HTML', 'no java on PATH (Debian: openjdk-17-jre-headless)');
    return;
  }
  const jar = path.join(modules, 'vnu-jar', 'build', 'dist', 'vnu.jar');
  const stderr = await new Promise((resolve) => {
    const vnu = childProcess.spawn(java, ['-jar', jar, '--errors-only', '--also-check-svg',
      '--skip-non-html', '--format', 'json', site], { stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    vnu.stderr.setEncoding('utf8').on('data', (chunk) => { text += chunk; });
    vnu.on('error', (e) => resolve(String(e)));
    vnu.on('close', () => resolve(text));
  });
  let messages;
  try {
    messages = JSON.parse(stderr.slice(stderr.indexOf('{'))).messages;
  } catch (e) {
    findings.fail('(site)', 'valid HTML', `vnu.jar did not run: ${stderr}`);
    return;
  }
  for (const m of messages) {
    const page = m.url ? path.relative(site, fileURLToPath(m.url)).split(path.sep).join('/')
      : '(site)';
    const where = m.lastLine ? `line ${m.lastLine}: ` : '';
    findings.fail(page, 'valid HTML', `invalid HTML: ${where}${m.message}`);
  }
}

// What a page links to and names, read from its DOM.
async function readPage(page) {
  return page.evaluate(() => ({
    hrefs: [...document.querySelectorAll('a[href], area[href]')]
      .map((a) => a.getAttribute('href')),
    ids: [...document.querySelectorAll('[id], a[name]')].map((e) => e.id || e.getAttribute('name')),
  }));
}

async function runAxe(page, axeSource) {
  await page.addScriptTag({ content: axeSource });
  return page.evaluate((tags) => window.axe.run(document, {
    runOnly: { type: 'tag', values: tags },
    preload: false,
  }).then((r) => r.violations.map((v) => ({
    id: v.id, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')),
  }))), kAxeTags);
}

// Opens NAME, records what the browser says about it, and leaves the page
// open for the screenshots.
async function checkPage(context, site, name, axeSource, findings) {
  const page = await context.newPage();
  const here = (check, message) => findings.fail(name, check, message);
  const siteUrl = pathToFileURL(site).href + '/';
  page.on('console', (m) => {
    if (m.type() !== 'error' && m.type() !== 'warning') return;
    const from = m.location().url;
    const where = from && !from.endsWith(`/${name}`) ? ` (${from.replace(siteUrl, '')})` : '';
    here('console', `console ${m.type()}: ${m.text()}${where}`);
  });
  page.on('pageerror', (e) => here('console', `page error: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(siteUrl)) here('requests', `request outside the folder: ${r.url()}`);
  });
  page.on('requestfailed', (r) => {
    if (r.url().startsWith(siteUrl)) {
      here('requests', `failed request: ${r.url().slice(siteUrl.length)} (${r.failure().errorText})`);
    }
  });
  await page.goto(pathToFileURL(path.join(site, name)).href, { waitUntil: 'load' });
  const read = await readPage(page);
  for (const v of await runAxe(page, axeSource)) {
    const more = v.targets.length > 3 ? ` and ${v.targets.length - 3} more` : '';
    here('axe', `axe ${v.id}: ${v.help} (${v.targets.slice(0, 3).join(', ')}${more})`);
  }
  const widths = await page.evaluate(() => [document.documentElement.scrollWidth,
    document.documentElement.clientWidth]);
  if (widths[0] > widths[1]) {
    here(`${kPhoneWidth} px`, `scrolls sideways at ${kPhoneWidth} px (${widths[0]} px wide)`);
  }
  return { page, read };
}

// Where each link of each page goes: a page or file of the site that must
// exist, and the id its #fragment names on that page. Returns the pages
// each page links to.
function checkLinks(site, reads, findings) {
  const linked = new Map();
  const siteUrl = pathToFileURL(site).href + '/';
  for (const [name, read] of reads) {
    const targets = new Set();
    const base = pathToFileURL(path.join(site, name));
    for (const href of read.hrefs) {
      const here = (message) => findings.fail(name, 'links', `link to ${href}: ${message}`);
      let url;
      let target;
      let fragment;
      try {
        url = new URL(href, base);
        target = decodeURIComponent(url.pathname.slice(new URL(siteUrl).pathname.length));
        fragment = decodeURIComponent(url.hash.slice(1));
      } catch (e) {
        here('not a URL');
        continue;
      }
      if (!url.href.startsWith(siteUrl)) {
        here('outside the folder');
        continue;
      }
      const stat = fs.statSync(path.join(site, target), { throwIfNoEntry: false });
      if (!stat || !stat.isFile()) {
        here(stat ? 'a folder, not a file' : 'no such file');
        continue;
      }
      targets.add(target);
      if (fragment && reads.has(target) && !reads.get(target).ids.includes(fragment)) {
        here(`no id "${fragment}" in ${target}`);
      }
    }
    linked.set(name, targets);
  }
  return linked;
}

function checkReached(pages, linked, findings) {
  const reached = new Set();
  const queue = pages.includes('index.html') ? ['index.html'] : [];
  while (queue.length > 0) {
    const name = queue.shift();
    if (reached.has(name)) continue;
    reached.add(name);
    for (const target of linked.get(name) || []) {
      if (linked.has(target)) queue.push(target);
    }
  }
  for (const name of pages) {
    if (!reached.has(name)) findings.fail(name, 'reached', 'not reached from index.html by links');
  }
}

function launchOptions(chromium) {
  return {
    executablePath: chromium,
    headless: true,
    // Playwright turns the sandbox off unless asked; only root needs that.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-gpu', '--disable-quic', '--no-first-run'],
    viewport: { width: kPhoneWidth, height: 640 },
  };
}

async function screenshot(page, shots, name) {
  const stem = path.join(shots, name.replace(/\.html?$/, '').replace(/\//g, '_'));
  await page.screenshot({ path: `${stem}-${kPhoneWidth}.png`, fullPage: true });
  await page.setViewportSize(kDesktop);
  await page.screenshot({ path: `${stem}-${kDesktop.width}.png`, fullPage: true });
  process.stdout.write(`screenshots: ${stem}-${kPhoneWidth}.png, -${kDesktop.width}.png\n`);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const chromium = process.env.ZMK_CHROMIUM || onPath('chromium');
  if (!chromium) usage('no chromium on PATH or in ZMK_CHROMIUM (Debian: chromium)');
  const { chromium: driver } = require(path.join(options.modules, 'playwright-core'));
  const axeSource = fs.readFileSync(path.join(options.modules, 'axe-core', 'axe.min.js'), 'utf8');

  const site = fs.realpathSync(options.site);
  const pages = filesBelow(site).filter((f) => /\.html?$/.test(f));
  const findings = new Findings(pages);
  if (!pages.includes('index.html')) findings.fail('index.html', 'reached', 'no index.html');
  const validated = validate(site, options.modules, findings);

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'check-site-'));
  const context = await driver.launchPersistentContext(profile, launchOptions(chromium));
  try {
    // Nothing outside the folder is fetched: such a request is recorded,
    // then refused before it leaves the browser.
    const siteUrl = pathToFileURL(site).href + '/';
    await context.route((url) => !url.href.startsWith(siteUrl), (route) => route.abort());
    const reads = new Map();
    const queue = [...pages];
    const worker = async () => {
      for (let name = queue.shift(); name !== undefined; name = queue.shift()) {
        const { page, read } = await checkPage(context, site, name, axeSource, findings);
        reads.set(name, read);
        if (options.shotPages.includes(name)) {
          fs.mkdirSync(options.shots, { recursive: true });
          await screenshot(page, options.shots, name);
        }
        await page.close();
      }
    };
    await Promise.all(Array.from({ length: kPagesAtOnce }, worker));
    for (const name of options.shotPages) {
      if (!pages.includes(name)) findings.fail(name, 'screenshot', 'no such page to photograph');
    }
    checkReached(pages, checkLinks(site, reads, findings), findings);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await validated;
  process.exit(findings.report() ? 0 : 1);
}

main().catch((e) => {
  process.stderr.write(`check-site: ${e.stack || e}\n`);
  process.exit(2);
});
