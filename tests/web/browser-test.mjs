// Plays the browser build in headless Chromium on a phone-sized screen: the download stays within
// its budget, the page starts (each start prints its time to the first frame), a tap releases a
// customer (the picture changes where it stood), the level label reads "Lvl 1", the level is played
// to its win and the next level survives a reload. Then the phone turns to landscape and back: the
// canvas fills the screen at the screen's pixel density, the game keeps drawing and a tap still
// works. Then the stored progress is damaged: the game starts afresh at "Lvl 1" and says so; and
// in a browser that keeps nothing it starts all the same and says that nothing is saved.
//
//     node tests/web/browser-test.mjs build/web
import { createServer } from "node:http";
import { readFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, extname, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

const site = resolve(process.argv[2] ?? "build/web");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The download a phone makes, gzipped as a web server sends it, held to a budget.
const kDownloadBudget = 1024 * 1024;
let download = 0;
for (const file of ["mealtide.wasm", "mealtide.js", "mealtide.data", "index.html"]) {
  const size = gzipSync(await readFile(join(site, file)), { level: 9 }).length;
  console.log(`browser test: ${file} ${(size / 1024).toFixed(0)} KB gzipped`);
  download += size;
}
if (download > kDownloadBudget) fail(`the download is ${(download / 1024).toFixed(0)} KB gzipped, over its budget of ${kDownloadBudget / 1024} KB`);

// A page of the same site without the game on it, from which the test reaches the game's IndexedDB.
const kNoGame = "/no-game";
const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://localhost").pathname;
  if (path === kNoGame) {
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end("<!doctype html><title>No game</title><link rel=\"icon\" href=\"data:,\">");
    return;
  }
  try {
    const body = await readFile(join(site, path === "/" ? "index.html" : path));
    response.writeHead(200, { "Content-Type": types[extname(path)] ?? "text/html" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = await mkdtemp(join(tmpdir(), "mealtide-browser-"));
const args = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });

const call = (page, name, arg) =>
  page.evaluate((name, arg) => Module.ccall(name, "string", arg === undefined ? [] : ["string"], arg === undefined ? [] : [arg]), name, arg);
const label = (page) => call(page, "mealtide_label", "LevelText");

// Every page error and every fault the game prints ("mealtide: ..."); the game's log lines are kept
// apart, for what it says it did.
const errors = [];
const logLines = [];
function watch(page) {
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => (message.type() === "error" ? errors : logLines).push(message.text()));
}

// Goes to the page (or reloads it) and waits for the game's first frame, whose time it prints.
async function start(page, what, go) {
  const started = Date.now();
  await go();
  try {
    await page.waitForFunction(() => window.mealtideFirstFrameMs !== undefined, { timeout: 30000 });
  } catch {
    fail(`no first frame within 30 s (${what}): ${errors.join(" | ") || "no error shown"}`);
  }
  const firstFrame = await page.evaluate(() => window.mealtideFirstFrameMs);
  console.log(`browser test: first frame after ${firstFrame.toFixed(0)} ms, ${what} (page load ${Date.now() - started} ms)`);
}

async function waitFor(page, what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await test()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`${what} did not happen within ${seconds} s`);
}

async function tapPoint(page) {
  const text = await call(page, "mealtide_tap_point");
  if (!text) return null;
  const [x, y] = text.split(",").map(Number);
  return { x, y };
}

// Taps the next customer the game would have released with a finger; the picture where it stood must change.
async function tapACustomer(page, when) {
  let point = null;
  await waitFor(page, `a customer to tap ${when}`, async () => (point = await tapPoint(page)) !== null, 15);
  const clip = { x: Math.max(0, point.x - 20), y: Math.max(0, point.y - 20), width: 40, height: 40 };
  const picture = async () => Buffer.from(await page.screenshot({ clip }));
  const before = await picture();
  await page.touchscreen.tap(point.x, point.y);
  await waitFor(page, `the customer tapped ${when} leaving its cell`, async () => !before.equals(await picture()), 10);
  console.log(`browser test: the customer at ${point.x.toFixed(0)},${point.y.toFixed(0)} was released ${when}`);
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
  while (!follows(last = await canvas()) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  if (!follows(last))
    fail(`on a ${screen.width}×${screen.height} screen at ${screen.deviceScaleFactor}× the canvas is ` +
         `${last.cssWidth}×${last.cssHeight} CSS px with a ${last.width}×${last.height} buffer`);
  // A few frames at the new size, then the picture's colours, counted in the page from a screenshot.
  await new Promise((r) => setTimeout(r, 500));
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

try {
  const page = await browser.newPage();
  watch(page);
  const portrait = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  await page.emulate({ viewport: portrait, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await start(page, "a new player", () => page.goto(url));
  await waitFor(page, "the label \"Lvl 1\"", async () => (await label(page)) === "Lvl 1", 10);
  await tapACustomer(page, "first");

  // The rest of the level, tap by tap, until the next level's label shows.
  await waitFor(page, "the win of level 1", async () => {
    if ((await label(page)) === "Lvl 2") return true;
    const next = await tapPoint(page);
    if (next) await page.touchscreen.tap(next.x, next.y);
    await new Promise((r) => setTimeout(r, 400));
    return false;
  }, 120);
  // The store is copied to IndexedDB in the background; a reload waits for the copy.
  await page.evaluate(() => new Promise((done) => { Module.onMealtideSaved = done; setTimeout(done, 3000); }));
  await start(page, "a returning player", () => page.reload());
  await waitFor(page, "the label \"Lvl 2\" after a reload", async () => (await label(page)) === "Lvl 2", 10);
  console.log(`browser test: progress kept across a reload (${await call(page, "mealtide_settings")})`);

  // The phone turns to landscape and back. A change of pixel density comes with the turn: the
  // browser sends no resize for a density change alone, so the turn is what the canvas follows.
  await expectFilledScreen(page, portrait);
  const sharp = { ...portrait, deviceScaleFactor: 2 };
  for (const screen of [{ ...sharp, width: sharp.height, height: sharp.width }, sharp]) {
    await page.setViewport(screen);
    await expectFilledScreen(page, screen);
  }
  await tapACustomer(page, "after turning the phone");

  // Damaged progress: the game starts afresh, puts the damaged file aside and tells the player.
  await damageTheStore(page);
  await start(page, "with a damaged store", () => page.goto(url));
  await waitFor(page, "the label \"Lvl 1\" with a damaged store", async () => (await label(page)) === "Lvl 1", 10);
  const notice = await call(page, "mealtide_label", "ProgressNotice");
  if (!notice.includes("damaged")) fail(`with a damaged store the notice reads "${notice}"`);
  if (!logLines.some((line) => line.includes("is damaged") && line.includes("moved it to")))
    fail("the log does not say where the damaged store was put");
  console.log(`browser test: a damaged store was put aside; the notice reads "${notice.replace(/\n/g, " ")}"`);
  await tapACustomer(page, "after a damaged store");

  // A browser that keeps nothing (IndexedDB refused, as in some private modes): the game still
  // starts, and tells the player that progress lasts only until the page closes.
  const keepsNothing = await browser.newPage();
  watch(keepsNothing);
  await keepsNothing.emulate({ viewport: portrait, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await keepsNothing.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("IndexedDB is refused", "SecurityError"); };
  });
  await start(keepsNothing, "without IndexedDB", () => keepsNothing.goto(url));
  await waitFor(keepsNothing, "the label \"Lvl 1\" without IndexedDB", async () => (await label(keepsNothing)) === "Lvl 1", 10);
  const unsaved = await call(keepsNothing, "mealtide_label", "ProgressNotice");
  if (!unsaved.includes("cannot be saved")) fail(`without IndexedDB the notice reads "${unsaved}"`);
  console.log(`browser test: without IndexedDB the notice reads "${unsaved.replace(/\n/g, " ")}"`);
  await tapACustomer(keepsNothing, "without IndexedDB");

  if (errors.length) fail(`the page reported errors: ${errors.join(" | ")}`);
  if (process.env.MEALTIDE_WEB_SHOT) await page.screenshot({ path: process.env.MEALTIDE_WEB_SHOT });
  console.log("browser test: passed");
} catch (error) {
  if (!process.exitCode) console.error(`browser test: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
