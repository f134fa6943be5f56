// Plays the browser build in headless Chromium on a phone-sized touch screen, served as
// `make web-serve` serves it (web/serve.mjs, precompressed):
//
// - the download stays within its budget, brotli-compressed; the page is installable (Chromium's
//   installability errors are empty) and the progress bar reaches 100 %;
// - the player's first touch opens the sound, a released customer is heard at the page's audio
//   output and felt through navigator.vibrate; with the Sound and Vibration switches off, neither;
// - level 1 is played to its win, and a tab crashed the moment the reward shows keeps the win;
// - a second tab says the game is open in another tab; "Play here" moves the game there and back,
//   and after wins in both tabs the stored coins are the sum of every reward;
// - after one visit the game starts offline and a tap works; a reload mid-level goes on where it
//   was; while nothing moves, the page spends at most kIdleBudget of main-thread time per 10 s;
// - the phone turns to landscape and back: the canvas fills the screen at its pixel density; on
//   its side with a notch, the controls keep clear of the safe-area inset;
// - damaged progress starts afresh and says so; a browser that keeps nothing, or whose storage is
//   full, says that progress cannot be saved;
// - on slow 4G with the CPU slowed 4×, a new player sees the first frame within kNewPlayerBudget,
//   a returning one (online and offline) within kReturningBudget;
// - without WebGL 2, or when the download fails, the page says so in words.
//
//     node tests/web/browser-test.mjs build/web
import { createServer } from "node:http";
import { readFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";
import { siteHandler } from "../../web/serve.mjs";

const site = resolve(process.argv[2] ?? "build/web");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
const kDownloadBudget = 1024 * 1024;  // bytes on the wire for a first start
const kNewPlayerBudget = 5000;        // ms to the first frame, slow 4G and the CPU slowed 4×
const kReturningBudget = 1000;        // the same for a returning player, online or offline
const kIdleBudget = 100;              // ms of main-thread time per 10 s while nothing moves
const kSlow4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const kPhone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const kPhoneAgent = "Mozilla/5.0 (Linux; Android 14) Mobile";

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The download of a first start, as the server sends it to a browser that takes brotli.
let download = 0;
for (const file of ["index.html", "mealtide.js", "mealtide.wasm", "mealtide.data"]) {
  const body = await readFile(join(site, `${file}.br`));
  const gzip = gzipSync(await readFile(join(site, file)), { level: 9 }).length;
  console.log(`browser test: ${file} ${(body.length / 1024).toFixed(0)} KB brotli (${(gzip / 1024).toFixed(0)} KB gzip)`);
  download += body.length;
}
console.log(`browser test: a first start downloads ${(download / 1024).toFixed(0)} KB`);
if (download > kDownloadBudget) fail(`the download is ${(download / 1024).toFixed(0)} KB, over its budget of ${kDownloadBudget / 1024} KB`);

// The site, and beside it a page without the game, from which the test reaches the game's IndexedDB.
const kNoGame = "/no-game";
const encodings = new Set();
const server = createServer(siteHandler(site, (request, response) => {
  if (request.url.endsWith(".wasm")) encodings.add(String(request.headers["accept-encoding"]));
  if (request.url !== kNoGame) return false;
  response.writeHead(200, { "Content-Type": "text/html" });
  response.end("<!doctype html><title>No game</title><link rel=\"icon\" href=\"data:,\">");
  return true;
}));
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const url = `http://127.0.0.1:${server.address().port}/`;

const profiles = [];
async function launch(extra = []) {
  const profile = await mkdtemp(join(tmpdir(), "mealtide-browser-"));
  profiles.push(profile);
  // Sound as a phone plays it: not muted, and allowed only after a gesture.
  const args = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required", "--disable-background-networking", "--no-first-run", ...extra];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  return puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
}
const browser = await launch();

const call = (page, name, arg) =>
  page.evaluate((name, arg) => Module.ccall(name, "string", arg === undefined ? [] : ["string"], arg === undefined ? [] : [arg]), name, arg);
const label = (page) => call(page, "mealtide_label", "LevelText");
const settingsOf = async (page) => Object.fromEntries((await call(page, "mealtide_settings")).split(";").filter(Boolean).map((kv) => kv.split("=")));
const saved = (page) => page.evaluate(() => Module.mealtideSaved());

// Every page error and every fault the game prints ("mealtide: ..."); the game's log lines are kept
// apart, for what it says it did.
const errors = [];
const logLines = [];
function watch(page) {
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => (message.type() === "error" ? errors : logLines).push(message.text()));
}

// Hooks of every page: navigator.vibrate records its calls; the page's sound output is measured by
// an analyser on everything that plays into the audio context's speakers; the progress bar's
// highest value is kept.
function hooks() {
  window.vibrations = [];
  navigator.vibrate = (pattern) => (window.vibrations.push(pattern), true);
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !(this instanceof AnalyserNode)) {
      const analyser = (window.soundAnalyser ??= this.context.createAnalyser());
      analyser.fftSize = 2048;
      connect.call(this, analyser);
    }
    return connect.call(this, target, ...rest);
  };
  // The loudest sample heard over the next `ms` milliseconds.
  window.loudestSoundOver = (ms) => new Promise((done) => {
    const samples = new Float32Array(2048);
    let loudest = 0;
    const timer = setInterval(() => {
      window.soundAnalyser?.getFloatTimeDomainData(samples);
      for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
    }, 20);
    setTimeout(() => (clearInterval(timer), done(loudest)), ms);
  });
  window.highestProgress = 0;
  new MutationObserver(() => {
    const bar = document.getElementById("progress");
    if (bar) window.highestProgress = Math.max(window.highestProgress, Number(bar.getAttribute("value")));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["value"] });
}

async function phonePage(context = browser) {
  const page = await context.newPage();
  watch(page);
  await page.emulate({ viewport: kPhone, userAgent: kPhoneAgent });
  await page.evaluateOnNewDocument(hooks);
  return page;
}

// Goes to the page (or reloads it) and waits for the game's first frame, whose time it prints and returns.
async function start(page, what, go, seconds = 30) {
  const started = Date.now();
  await go();
  try {
    await page.waitForFunction(() => window.mealtideFirstFrameMs !== undefined, { timeout: seconds * 1000 });
  } catch {
    fail(`no first frame within ${seconds} s (${what}): ${errors.join(" | ") || "no error shown"}`);
  }
  const firstFrame = await page.evaluate(() => window.mealtideFirstFrameMs);
  console.log(`browser test: first frame after ${firstFrame.toFixed(0)} ms, ${what} (page load ${Date.now() - started} ms)`);
  return firstFrame;
}

async function waitFor(what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await test()) return;
    await sleep(100);
  }
  fail(`${what} did not happen within ${seconds} s`);
}

const pointOf = (text) => {
  if (!text) return null;
  const [x, y] = text.split(",").map(Number);
  return { x, y };
};
const tapPoint = async (page) => pointOf(await call(page, "mealtide_tap_point"));

// Taps the next customer the game would have released with a finger; the picture where it stood must change.
async function tapACustomer(page, when) {
  let point = null;
  await waitFor(`a customer to tap ${when}`, async () => (point = await tapPoint(page)) !== null, 15);
  const clip = { x: Math.max(0, point.x - 20), y: Math.max(0, point.y - 20), width: 40, height: 40 };
  const picture = async () => Buffer.from(await page.screenshot({ clip }));
  const before = await picture();
  await page.touchscreen.tap(point.x, point.y);
  await waitFor(`the customer tapped ${when} leaving its cell`, async () => !before.equals(await picture()), 10);
  console.log(`browser test: the customer at ${point.x.toFixed(0)},${point.y.toFixed(0)} was released ${when}`);
}

// Taps the shown element of this name, as a player would.
async function tapElement(page, name) {
  let point = null;
  await waitFor(`the element ${name} to show`, async () => (point = pointOf(await call(page, "mealtide_point_of", name))) !== null, 10);
  await page.touchscreen.tap(point.x, point.y);
  await sleep(300);
}

// Plays the level on screen to its win, tap by tap, until the reward shows (the button that goes
// on is what the game would tap next); returns the stored settings the reward was shown with.
async function winTheLevel(page, what) {
  await waitFor(`the customers of the level ${what}`, async () => (await tapPoint(page)) !== null, 15);
  await waitFor(`the win of the level ${what}`, async () => {
    const next = await tapPoint(page);
    if (await call(page, "mealtide_point_of", "ContinueButton")) return true;
    if (next) await page.touchscreen.tap(next.x, next.y);
    await sleep(300);
    return false;
  }, 150);
  const settings = await settingsOf(page);
  console.log(`browser test: level ${settings.LevelGame} reached ${what}: ${settings.Coin} coins`);
  return settings;
}

// The canvas fills the screen, its drawing buffer has the screen's pixels (CSS size × devicePixelRatio),
// and the picture on it is a game's, not one flat colour.
async function expectFilledScreen(page, screen) {
  const canvas = () => page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
             screenWidth: innerWidth, screenHeight: innerHeight, ratio: devicePixelRatio };
  });
  const follows = (c) => c.cssWidth === c.screenWidth && c.cssHeight === c.screenHeight &&
    Math.abs(c.width - c.cssWidth * c.ratio) <= 1 && Math.abs(c.height - c.cssHeight * c.ratio) <= 1;
  let last = null;
  const deadline = Date.now() + 5000;
  while (!follows(last = await canvas()) && Date.now() < deadline) await sleep(100);
  if (!follows(last))
    fail(`on a ${screen.width}×${screen.height} screen at ${screen.deviceScaleFactor}× the canvas is ` +
         `${last.cssWidth}×${last.cssHeight} CSS px with a ${last.width}×${last.height} buffer`);
  // A few frames at the new size, then the picture's colours, counted in the page from a screenshot.
  await sleep(500);
  const shot = await page.screenshot({ encoding: "base64" });
  const colours = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, shot);
  if (colours < kFewestColours) fail(`on a ${screen.width}×${screen.height} screen the picture has only ${colours} colours`);
  console.log(`browser test: ${screen.width}×${screen.height} at ${screen.deviceScaleFactor}×: ` +
              `a ${last.width}×${last.height} buffer, ${colours} colours`);
}
// A blank or cleared canvas shows one or two; the game's first screen shows hundreds.
const kFewestColours = 50;

// Damages the stored progress as IndexedDB holds it, from a page of the same site without the game
// on it, so that nothing writes the store while it is damaged.
async function damageTheStore(page) {
  await page.goto(new URL(kNoGame, url).href);
  const damaged = await page.evaluate(() => new Promise((done, failed) => {
    const opening = indexedDB.open("/mealtide-data");
    opening.onerror = () => failed(String(opening.error));
    opening.onsuccess = () => {
      const files = opening.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
      const key = "/mealtide-data/settings.sqlite3";
      const reading = files.get(key);
      reading.onsuccess = () => {
        const file = reading.result;
        if (!file || !file.contents) return done(false);
        file.contents = new TextEncoder().encode("no database, just words ".repeat(200));
        const writing = files.put(file, key);
        writing.onsuccess = () => done(true);
        writing.onerror = () => failed(String(writing.error));
      };
    };
  }));
  if (!damaged) fail("no stored progress in IndexedDB to damage");
}

// The words on the page's cover, once they read as expected.
async function expectCover(page, what, words, seconds = 10) {
  const cover = () => page.evaluate(() => {
    const cover = document.getElementById("cover");
    return cover && !cover.hidden ? cover.innerText.replace(/\s+/g, " ") : "";
  });
  let text = "";
  await waitFor(`the page saying "${words}" ${what}`, async () => (text = await cover()).includes(words), seconds).catch(() => {
    fail(`${what} the page reads "${text}", not "${words}"`);
  });
  console.log(`browser test: ${what} the page reads "${text}"`);
}

// Main-thread time the page spends over 10 s.
async function mainThreadMs(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  await sleep(10000);
  const spent = ((await busy()) - before) * 1000;
  await cdp.detach();
  return spent;
}

try {
  const page = await phonePage();
  await start(page, "a new player", () => page.goto(url));
  await waitFor("the label \"Lvl 1\"", async () => (await label(page)) === "Lvl 1", 10);
  const progress = await page.evaluate(() => window.highestProgress);
  if (progress !== 100) fail(`the progress bar went only to ${progress} %`);
  console.log("browser test: the progress bar reached 100 %");
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  console.log("browser test: installable (no installability errors)");

  // The first touch opens the sound (a browser lets it play only from a gesture), and a released
  // customer is heard and felt: both switches start on.
  if (await page.evaluate(() => Boolean(Module.SDL2?.audioContext))) fail("the sound opened before the player touched the game");
  const hearing = page.evaluate(() => window.loudestSoundOver(2500));
  await tapACustomer(page, "first");
  const soundState = await page.evaluate(() => Module.SDL2.audioContext.state);
  if (soundState !== "running") fail(`after the first touch the audio context is ${soundState}`);
  const heard = await hearing;
  const felt = await page.evaluate(() => window.vibrations.length);
  if (heard < 0.05) fail(`a released customer is not heard (loudest sample ${heard})`);
  if (felt === 0) fail("a released customer is not felt: navigator.vibrate was not called");
  console.log(`browser test: a released customer is heard (loudest sample ${heard.toFixed(2)}) and felt (${felt} pulse)`);

  // Both switches off: the next release is neither heard nor felt.
  await tapElement(page, "SettingsButton");
  await tapElement(page, "SoundButton");
  await tapElement(page, "VibrationButton");
  await tapElement(page, "SettingsButton");
  const { audio, vibration } = await settingsOf(page);
  if (audio !== "0" || vibration !== "0") fail(`the switches store audio=${audio}, vibration=${vibration}`);
  await page.evaluate(() => (window.vibrations = []));
  const hearingNothing = page.evaluate(() => window.loudestSoundOver(2500));
  await tapACustomer(page, "with Sound and Vibration off");
  const quiet = await hearingNothing;
  const still = await page.evaluate(() => window.vibrations.length);
  if (quiet !== 0 || still !== 0) fail(`with both switches off a release plays ${quiet} and pulses ${still} times`);
  console.log("browser test: with Sound and Vibration off a release is silent and still");

  // Level 1 to its win; the tab crashes the moment the reward shows, and the win is kept.
  const won1 = await winTheLevel(page, "in the first tab");
  cdp.send("Page.crash").catch(() => {});
  await sleep(500);
  await page.close().catch(() => {});
  const tabA = await phonePage();
  await start(tabA, "a returning player after a crash", () => tabA.goto(url));
  const afterCrash = await settingsOf(tabA);
  if (afterCrash.LevelGame !== won1.LevelGame || afterCrash.Coin !== won1.Coin)
    fail(`a tab crashed after its win kept level ${afterCrash.LevelGame} with ${afterCrash.Coin} coins, not ${won1.LevelGame} with ${won1.Coin}`);
  console.log(`browser test: a tab crashed as the reward showed kept its win (${afterCrash.Coin} coins)`);
  let coins = Number(won1.Coin);

  // A second tab waits while the first plays; "Play here" moves the game there, and back.
  const tabB = await phonePage();
  await tabB.goto(url);
  await expectCover(tabB, "in a second tab", "Mealtide is open in another tab. Play here");
  if (await tabB.evaluate(() => typeof Module.ccall === "function")) fail("the second tab started a game of its own");
  await tabB.click("#action");
  await expectCover(tabA, "in the first tab once the second took over", "Mealtide is open in another tab. Play here");
  await start(tabB, "in the second tab after \"Play here\"", async () => {});
  const inB = await settingsOf(tabB);
  if (inB.Coin !== String(coins)) fail(`the second tab took over with ${inB.Coin} coins, not ${coins}`);
  const won2 = await winTheLevel(tabB, "in the second tab");
  coins += Number(won2.Coin) - Number(inB.Coin);
  await saved(tabB);
  // With progress worth keeping, the page has asked the browser to keep its storage.
  await waitFor("the page asking for lasting storage after a win", () => tabB.evaluate(() => window.mealtidePersisted !== undefined), 5);
  // The stopped tab starts afresh: the press reloads it. A tab out of sight draws nothing, so the
  // player's tab is the one in front.
  await tabA.bringToFront();
  await start(tabA, "in the first tab after \"Play here\"", () => tabA.evaluate(() => {
    delete window.mealtideFirstFrameMs;
    setTimeout(() => document.getElementById("action").click());
  }));
  await expectCover(tabB, "in the second tab once the first took back", "Mealtide is open in another tab. Play here");
  const backInA = await settingsOf(tabA);
  if (backInA.Coin !== String(coins)) fail(`the first tab took back over with ${backInA.Coin} coins, not ${coins}`);
  const won3 = await winTheLevel(tabA, "back in the first tab");
  coins += Number(won3.Coin) - Number(backInA.Coin);
  if (Number(won3.Coin) !== coins) fail(`after wins in both tabs the store holds ${won3.Coin} coins, not the ${coins} of every reward`);
  console.log(`browser test: after wins in both tabs the store holds every reward (${coins} coins)`);
  await saved(tabA);
  await tabB.close();
  await tabA.bringToFront();

  // Nothing moves: the page sleeps.
  await sleep(3000);
  const idle = await mainThreadMs(tabA);
  console.log(`browser test: idle, the page spent ${idle.toFixed(0)} ms of main-thread time in 10 s`);
  if (idle > kIdleBudget) fail(`idle, the page spent ${idle.toFixed(0)} ms of main-thread time in 10 s, over ${kIdleBudget} ms`);

  // Offline after one visit: the service worker serves the game.
  await tabA.evaluate(() => navigator.serviceWorker.ready);
  await tabA.setOfflineMode(true);
  await start(tabA, "offline", () => tabA.reload());
  await tapACustomer(tabA, "offline");
  await tabA.setOfflineMode(false);

  // The phone turns to landscape and back. A change of pixel density comes with the turn: the
  // browser sends no resize for a density change alone, so the turn is what the canvas follows.
  await expectFilledScreen(tabA, kPhone);
  const sharp = { ...kPhone, deviceScaleFactor: 2 };
  for (const screen of [{ ...sharp, width: sharp.height, height: sharp.width }, sharp]) {
    await tabA.setViewport(screen);
    await expectFilledScreen(tabA, screen);
  }
  await tapACustomer(tabA, "after turning the phone");

  // On its side, a phone with a notch: the controls move in by the safe-area inset the page reads
  // (given here through the page's probe of the insets, as a notched screen would).
  const landscape = { ...kPhone, width: kPhone.height, height: kPhone.width };
  await tabA.setViewport(landscape);
  await expectFilledScreen(tabA, landscape);
  const hintX = async () => Number((await call(tabA, "mealtide_point_of", "HintButton")).split(",")[0]);
  const clearX = await hintX();
  const kNotch = 47;
  const setNotch = (left) =>
    tabA.evaluate((left) => {
      document.getElementById("safe-area").style.paddingLeft = `${left}px`;
      dispatchEvent(new Event("resize"));
    }, left);
  await setNotch(kNotch);
  await waitFor("the Hint button to move clear of the notch", async () => Math.abs((await hintX()) - clearX - kNotch) < 2, 5);
  console.log(`browser test: on its side with a ${kNotch} px notch the Hint button moved from x ${clearX.toFixed(0)} to ${(await hintX()).toFixed(0)}`);
  await setNotch(0);
  await tabA.setViewport(kPhone);
  await expectFilledScreen(tabA, kPhone);

  // A reload mid-level goes on where the player was: the attempt's taps are kept, copied out with
  // the store, and replayed at the next start.
  const keptTaps = (page) =>
    page.evaluate(() => {
      try {
        return JSON.parse(new TextDecoder().decode(Module.FS.readFile("/mealtide-data/attempt.json"))).taps.length;
      } catch {
        return 0;
      }
    });
  await waitFor("the attempt in progress to be kept", async () => (await keptTaps(tabA)) > 0, 5);
  await saved(tabA);
  const tapsBefore = await keptTaps(tabA);
  const linesBefore = logLines.length;
  await start(tabA, "a reload mid-level", () => tabA.reload());
  await sleep(2500);  // the loading pass, then the replay
  const tapsAfter = await keptTaps(tabA);
  const dropped = logLines.slice(linesBefore).find((line) => line.includes("The stored attempt"));
  if (dropped || tapsAfter < tapsBefore) fail(`a reload mid-level did not go on where it was (${tapsBefore} taps kept, ${tapsAfter} after; ${dropped ?? "no line"})`);
  console.log(`browser test: a reload mid-level went on where it was (${tapsAfter} taps replayed)`);

  // Damaged progress: the game starts afresh, puts the damaged file aside and tells the player.
  await saved(tabA);
  await damageTheStore(tabA);
  await start(tabA, "with a damaged store", () => tabA.goto(url));
  await waitFor("the label \"Lvl 1\" with a damaged store", async () => (await label(tabA)) === "Lvl 1", 10);
  const notice = await call(tabA, "mealtide_label", "ProgressNotice");
  if (!notice.includes("damaged")) fail(`with a damaged store the notice reads "${notice}"`);
  if (!logLines.some((line) => line.includes("is damaged") && line.includes("moved it to")))
    fail("the log does not say where the damaged store was put");
  console.log(`browser test: a damaged store was put aside; the notice reads "${notice.replace(/\n/g, " ")}"`);
  await tapACustomer(tabA, "after a damaged store");
  await tabA.close();

  // A browser that keeps nothing (IndexedDB refused, as in some private modes): the game still
  // starts, and tells the player that progress lasts only until the page closes.
  const keepsNothing = await phonePage();
  await keepsNothing.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("IndexedDB is refused", "SecurityError"); };
  });
  await start(keepsNothing, "without IndexedDB", () => keepsNothing.goto(url));
  await waitFor("the label \"Lvl 1\" without IndexedDB", async () => (await label(keepsNothing)) === "Lvl 1", 10);
  const unsaved = await call(keepsNothing, "mealtide_label", "ProgressNotice");
  if (!unsaved.includes("cannot be saved")) fail(`without IndexedDB the notice reads "${unsaved}"`);
  console.log(`browser test: without IndexedDB the notice reads "${unsaved.replace(/\n/g, " ")}"`);
  await tapACustomer(keepsNothing, "without IndexedDB");
  await keepsNothing.close();

  // A browser whose storage is full (IndexedDB refuses every write as over its quota, which Chromium
  // cannot be made to do for a small write): the next save is refused, and the game says that
  // progress cannot be saved from then on.
  const full = await browser.createBrowserContext();
  const fullPage = await phonePage(full);
  await start(fullPage, "before the storage fills up", () => fullPage.goto(url));
  await fullPage.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  });
  await tapElement(fullPage, "SettingsButton");
  await tapElement(fullPage, "SoundButton");
  await waitFor("the notice that progress cannot be saved once the storage is full",
    async () => (await call(fullPage, "mealtide_label", "ProgressNotice")).includes("cannot be saved"), 10);
  console.log("browser test: with the storage full the game says that progress cannot be saved");
  await full.close();

  // A phone on slow 4G with a slow CPU, in a profile of its own: a new player, then a returning
  // one, online and offline. The machine is shared: the new player's start is held at the faster
  // of two fresh profiles.
  const newPlayer = async (context) => {
    const phone = await phonePage(context);
    const link = await phone.createCDPSession();
    await link.send("Network.enable");
    await link.send("Network.emulateNetworkConditions", kSlow4G);
    await link.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    return { phone, link, ms: await start(phone, "a new player on slow 4G, CPU slowed 4×", () => phone.goto(url), 60) };
  };
  const once = await browser.createBrowserContext();
  const firstTry = (await newPlayer(once)).ms;
  await once.close();
  const fresh = await browser.createBrowserContext();
  const { phone, link, ms: secondTry } = await newPlayer(fresh);
  const budgets = [[Math.min(firstTry, secondTry), kNewPlayerBudget]];
  await phone.evaluate(() => navigator.serviceWorker.ready);
  budgets.push([await start(phone, "a returning player on slow 4G, CPU slowed 4×", () => phone.reload()), kReturningBudget]);
  await link.send("Network.emulateNetworkConditions", { ...kSlow4G, offline: true });
  budgets.push([await start(phone, "a returning player offline, CPU slowed 4×", () => phone.reload()), kReturningBudget]);
  await fresh.close();
  console.log(`browser test: the browser asked for the game's code with "${[...encodings].join(" / ")}"`);
  for (const [ms, budget] of budgets) if (ms > budget) fail(`a first frame took ${ms.toFixed(0)} ms, over its budget of ${budget} ms`);

  // When the download fails, the page says so.
  const cut = await browser.createBrowserContext();
  const cutPage = await phonePage(cut);
  await cutPage.setRequestInterception(true);
  cutPage.on("request", (request) => (request.url().endsWith(".data") ? request.abort() : request.continue()));
  await cutPage.goto(url);
  await expectCover(cutPage, "when the download fails", "could not be downloaded");
  await cut.close();

  // Without WebGL 2 the page says what is missing.
  const noWebGL2 = await launch(["--disable-webgl2"]);
  try {
    const page2 = await noWebGL2.newPage();
    await page2.goto(url);
    await expectCover(page2, "without WebGL 2", "needs WebGL 2");
  } finally {
    await noWebGL2.close();
  }

  const unexpected = errors.filter((error) => !error.includes("net::ERR_FAILED") && !error.includes("net::ERR_INTERNET_DISCONNECTED"));
  if (unexpected.length) fail(`the page reported errors: ${unexpected.join(" | ")}`);
  console.log("browser test: passed");
} catch (error) {
  if (!process.exitCode) console.error(`browser test: ${error.stack}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  for (const profile of profiles) await rm(profile, { recursive: true, force: true });
}
