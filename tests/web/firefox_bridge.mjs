// Drives a headless Firefox ESR for the browser tests, over WebDriver BiDi
// through puppeteer-core: one request a line on stdin, as JSON
// {op, ...}, one answer a line on stdout, {value} or {error}. Elements
// travel as {element: number}, the bridge's own handle for them.
import {createInterface} from 'node:readline';
import puppeteer from 'puppeteer-core';

const [width, height, scale, scripts, webassembly] = JSON.parse(process.argv[2]);
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: '/usr/bin/firefox-esr',
  headless: true,
  userDataDir: process.argv[3],
  extraPrefsFirefox: {
    'javascript.enabled': scripts,
    'javascript.options.wasm': webassembly,
    // Pages opened by the tests' own scripts are no unwanted popups.
    'dom.disable_open_during_load': false,
    'browser.sessionstore.resume_from_crash': false,
  },
});

const viewport = {width, height, deviceScaleFactor: scale};
const pages = new Map();
let nextPage = 1;
const addPage = async page => {
  await page.setViewport(viewport);
  const id = nextPage++;
  pages.set(id, page);
  return id;
};
let current = await addPage((await browser.pages())[0] || await browser.newPage());
const page = () => pages.get(current);

const elements = new Map();
let nextElement = 1;
const keep = handle => {
  const id = nextElement++;
  elements.set(id, handle);
  return {element: id};
};
const revive = value => {
  if (value && typeof value === 'object' && 'element' in value) return elements.get(value.element);
  return value;
};

const sleep = seconds => new Promise(resolve => setTimeout(resolve, seconds * 1000));

// A script body, as WebDriver takes one: its arguments in `arguments`, and
// when asynchronous, the callback that ends it as the last of them.
const run = async (body, args, asynchronous) => {
  const source = asynchronous ?
      '(function() { const args = [...arguments]; return new Promise(done => {' +
          ' args.push(done); (function() {' + body + '\n}).apply(null, args); }); })' :
      '(function() {' + body + '\n})';
  const fn = await page().evaluateHandle(source);
  try {
    return await page().evaluate((f, ...rest) => f(...rest), fn, ...args.map(revive));
  } finally {
    await fn.dispose();
  }
};

const finders = {
  'id': value => `[id="${value}"]`,
  'css selector': value => value,
  'tag name': value => value,
  'class name': value => '.' + value,
};

const ops = {
  async get({url}) {
    await page().goto(url, {waitUntil: 'load'});
  },
  async refresh() {
    await page().reload({waitUntil: 'load'});
  },
  async back() {
    await page().goBack({waitUntil: 'load'});
  },
  async title() {
    return page().title();
  },
  async script({body, args}) {
    return run(body, args, false);
  },
  async asyncScript({body, args}) {
    return run(body, args, true);
  },
  async find({using, value, within}) {
    const root = within ? elements.get(within) : page();
    return (await root.$$(finders[using](value))).map(keep);
  },
  async property({element, name}) {
    // As WebDriver's: a boolean property true or absent, else the
    // property's value, else the attribute's.
    return elements.get(element).evaluate((e, name) => {
      if (typeof e[name] === 'boolean') return e[name] ? 'true' : null;
      if (name in e && e[name] !== null && typeof e[name] !== 'object') return String(e[name]);
      return e.getAttribute(name);
    }, name);
  },
  async rect({element}) {
    return elements.get(element).evaluate(e => {
      const box = e.getBoundingClientRect();
      return {x: box.left + scrollX, y: box.top + scrollY, width: box.width, height: box.height};
    });
  },
  async displayed({element}) {
    return elements.get(element).evaluate(
        e => e.isConnected && e.checkVisibility({visibilityProperty: true}) &&
            e.getClientRects().length > 0);
  },
  async text({element}) {
    return elements.get(element).evaluate(e => e.innerText);
  },
  async click({element}) {
    await elements.get(element).click();
  },
  // steps as the tests' Pointer takes them, for a mouse or a finger.
  async pointer({kind, steps}) {
    let at = [0, 0];
    let touch = null;
    for (const step of steps) {
      if (step[0] === 'move') {
        at = [step[1], step[2]];
        if (kind === 'touch') {
          if (touch) await touch.move(...at);
        } else {
          await page().mouse.move(...at);
        }
      } else if (step[0] === 'down') {
        if (kind === 'touch') {
          touch = await page().touchscreen.touchStart(...at);
        } else {
          await page().mouse.down({button: step[1] === 2 ? 'right' : 'left'});
        }
      } else if (step[0] === 'up') {
        if (kind === 'touch') {
          await touch.end();
          touch = null;
        } else {
          await page().mouse.up({button: step[1] === 2 ? 'right' : 'left'});
        }
      } else if (step[0] === 'pause') {
        await sleep(step[1]);
      }
    }
  },
  // ticks: for each finger a step or null, as [['down', x, y] | ['move', x, y] | ['up']].
  async fingers({ticks}) {
    const touches = [];
    for (const tick of ticks) {
      for (let finger = 0; finger < tick.length; ++finger) {
        const step = tick[finger];
        if (!step) continue;
        if (step[0] === 'down') touches[finger] = await page().touchscreen.touchStart(step[1], step[2]);
        if (step[0] === 'move') await touches[finger].move(step[1], step[2]);
        if (step[0] === 'up') await touches[finger].end();
      }
    }
  },
  async key({key}) {
    await page().keyboard.press(key);
  },
  async offline({on}) {
    await page().setOfflineMode(on);
  },
  async newTab() {
    current = await addPage(await browser.newPage());
    return current;
  },
  async tabs() {
    for (const [id, tab] of pages) {
      if (tab.isClosed()) pages.delete(id);
    }
    return [...pages.keys()];
  },
  async tab() {
    return current;
  },
  async switchTo({tab}) {
    current = tab;
    await page().bringToFront();
  },
  async close() {
    await page().close();
    pages.delete(current);
  },
  async screenshot() {
    return page().screenshot({encoding: 'base64'});
  },
};

const lines = createInterface({input: process.stdin});
process.stdout.write(JSON.stringify({value: 'ready'}) + '\n');
for await (const line of lines) {
  const request = JSON.parse(line);
  if (request.op === 'quit') break;
  let answer;
  try {
    answer = {value: (await ops[request.op](request)) ?? null};
  } catch (error) {
    answer = {error: String(error && error.stack || error)};
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
