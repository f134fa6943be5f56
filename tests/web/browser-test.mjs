// Plays the browser build in headless Chromium on a phone-sized screen: the download stays within
// its budget, the page starts, a tap
// releases a customer (the picture changes where it stood), the level label reads "Lvl 1", the level
// is played to its win and the next level survives a reload.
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

const server = createServer(async (request, response) => {
  const path = new URL(request.url, "http://localhost").pathname;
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

async function open(page) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  const started = Date.now();
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.mealtideFirstFrameMs !== undefined, { timeout: 30000 });
  } catch {
    fail(`no first frame within 30 s: ${errors.join(" | ") || "no error shown"}`);
  }
  const firstFrame = await page.evaluate(() => window.mealtideFirstFrameMs);
  console.log(`browser test: first frame after ${firstFrame.toFixed(0)} ms (page load ${Date.now() - started} ms)`);
  return errors;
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

try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  const errors = await open(page);
  await waitFor(page, "the label \"Lvl 1\"", async () => (await label(page)) === "Lvl 1", 10);

  // The first customer to release, tapped with a finger; the picture where it stood must change.
  let point = null;
  await waitFor(page, "a customer to tap", async () => (point = await tapPoint(page)) !== null, 15);
  const clip = { x: Math.max(0, point.x - 20), y: Math.max(0, point.y - 20), width: 40, height: 40 };
  const picture = async () => Buffer.from(await page.screenshot({ clip }));
  const before = await picture();
  await page.touchscreen.tap(point.x, point.y);
  await waitFor(page, "the tapped customer leaving its cell", async () => !before.equals(await picture()), 10);
  console.log(`browser test: the customer at ${point.x.toFixed(0)},${point.y.toFixed(0)} was released`);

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
  await page.reload();
  await page.waitForFunction(() => window.mealtideFirstFrameMs !== undefined, { timeout: 30000 });
  await waitFor(page, "the label \"Lvl 2\" after a reload", async () => (await label(page)) === "Lvl 2", 10);
  console.log(`browser test: progress kept across a reload (${await call(page, "mealtide_settings")})`);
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
