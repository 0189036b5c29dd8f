// Shows that check-site.js catches what a reader's browser would meet:
// each case below spoils a copy of the good fixture site in one way, and
// the checker must fail it with exactly the failures the case names (each
// pattern matching a line it printed, and each line it printed matching a
// pattern). The good site itself passes as its own CTest test.
//
// Usage: node faults.js --modules DIR GOOD_SITE
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const kChecker = path.join(__dirname, 'check-site.js');
const kAtOnce = Math.max(1, Math.min(4, os.cpus().length));

// Each case: what it spoils, how (file, text, its replacement; a null
// text adds the file), and the failure lines expected.
const kOldPage = '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Old</title>' +
  '</head><body><main><h1>Old</h1></main></body></html>\n';
const kLost = '<h2 id="lost">';
const kCases = [
  ['a broken link', [['log.html', 'href="index.html"', 'href="start.html"']],
    [/^log\.html: link to start\.html: no such file$/]],
  ['a missing anchor', [['results.html', 'log.html#lost', 'log.html#lose']],
    [/^results\.html: link to log\.html#lose: no id "lose" in log\.html$/]],
  ['a link out of the folder',
    [['index.html', 'href="log.html"', 'href="https://example.invalid/"']],
    [/^index\.html: link to https:\/\/example\.invalid\/: outside the folder$/]],
  ['a page no link reaches', [['old.html', null, kOldPage]],
    [/^old\.html: not reached from index\.html by links$/]],
  ['a request out of the folder',
    [['log.html', kLost, `<img src="https://example.invalid/logo.png" alt="Logo">${kLost}`]],
    [/^log\.html: request outside the folder: https:\/\/example\.invalid\/logo\.png$/,
      /^log\.html: console error: Failed to load resource: net::ERR_FAILED \(https:\/\/example\.invalid\/logo\.png\)$/]],
  ['an image that is not there', [['log.html', kLost, `<img src="logo.png" alt="Logo">${kLost}`]],
    [/^log\.html: failed request: logo\.png \(net::ERR_FILE_NOT_FOUND\)$/,
      /^log\.html: console error: Failed to load resource: net::ERR_FILE_NOT_FOUND \(logo\.png\)$/]],
  ['a wide table outside its scrolling region', [['style.css', '.scroll { overflow-x: auto; }', '']],
    [/^results\.html: scrolls sideways at 360 px \(\d+ px wide\)$/]],
  ['text too pale to read', [['style.css', 'color: #1a1a1a', 'color: #999']],
    [/^(index|results|log)\.html: axe color-contrast: /]],
  ['a map without a name', [['log.html', ' aria-labelledby="map-title"', ''],
    ['log.html', '<title id="map-title">Squares worked by OK1ABC</title>\n', '']],
    [/^log\.html: axe svg-img-alt: /]],
  ['invalid HTML', [['results.html', '<td>JO70FD</td>', '<td foo="1">JO70FD</td>']],
    [/^results\.html: invalid HTML: line 25: Attribute “foo” not allowed on element “td”/]],
  ['a console warning', [['index.html', '<body>', '<body onload="console.warn(\'look\')">']],
    [/^index\.html: console warning: look$/]],
  ['a page error', [['index.html', '<body>', '<body onload="nothing()">']],
    [/^index\.html: page error: nothing is not defined$/]],
];

function spoil(good, dir, edits) {
  for (const name of fs.readdirSync(good)) {
    fs.copyFileSync(path.join(good, name), path.join(dir, name));
  }
  for (const [name, text, replacement] of edits) {
    const file = path.join(dir, name);
    if (text === null) {
      fs.writeFileSync(file, replacement);
      continue;
    }
    const before = fs.readFileSync(file, 'utf8');
    if (!before.includes(text)) throw new Error(`the fixture's ${name} holds no ${text}`);
    fs.writeFileSync(file, before.replace(text, replacement));
  }
}

function runChecker(modules, dir) {
  return new Promise((resolve) => {
    childProcess.execFile(process.execPath, [kChecker, '--modules', modules, dir],
      { encoding: 'utf8' }, (error, stdout, stderr) => resolve({
        status: error ? error.code : 0, stdout, stderr,
      }));
  });
}

// What is wrong with one case's run, or null when it failed as expected.
function judge(run, expected) {
  if (run.status !== 1) return `exit status ${run.status}, not 1`;
  const lines = run.stdout.split('\n').filter((l) => l.startsWith('FAIL '))
    .map((l) => l.slice('FAIL '.length));
  const unexpected = lines.filter((l) => !expected.some((p) => p.test(l)));
  const missing = expected.filter((p) => !lines.some((l) => p.test(l)));
  if (unexpected.length === 0 && missing.length === 0) return null;
  return [...missing.map((p) => `not printed: ${p}`),
    ...unexpected.map((l) => `not expected: ${l}`)].join('\n  ');
}

async function main() {
  const args = process.argv.slice(2);
  if (args.length !== 3 || args[0] !== '--modules') {
    process.stderr.write('usage: node faults.js --modules DIR GOOD_SITE\n');
    process.exit(2);
  }
  const [, modules, good] = args;
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'site-faults-'));
  let passed = 0;
  let failed = 0;
  try {
    const queue = kCases.map(([what, edits, expected], i) => ({
      what, edits, expected, dir: path.join(top, String(i)),
    }));
    const worker = async () => {
      for (let c = queue.shift(); c; c = queue.shift()) {
        fs.mkdirSync(c.dir);
        spoil(good, c.dir, c.edits);
        const run = await runChecker(modules, c.dir);
        const wrong = judge(run, c.expected);
        if (wrong === null) {
          passed++;
          process.stdout.write(`ok: ${c.what}\n`);
        } else {
          failed++;
          process.stdout.write(`FAIL: ${c.what}:\n  ${wrong}\nthe checker printed:\n` +
            `${run.stdout}${run.stderr}`);
        }
      }
    };
    await Promise.all(Array.from({ length: kAtOnce }, worker));
  } finally {
    fs.rmSync(top, { recursive: true, force: true });
  }
  process.stdout.write(`${passed} passed, ${failed} failed\n`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  process.stderr.write(`faults: ${e.stack || e}\n`);
  process.exit(2);
});
