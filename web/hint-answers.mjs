// The hint's slowest answer off its stored plan on each shipped level, measured in the browser's
// engine: bench/hint_answers.cpp, compiled as the browser build is, run in headless Chromium (or in
// Node's V8 with --node), one level after another so the page stays responsive between them. Each
// line gives a level's positions, its slowest search and that search as the hint spreads it over
// frames (the answer in seconds of play); the last line the slowest answer of all.
//
//     node web/hint-answers.mjs <web build folder> [--node] [level...]
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { siteHandler } from "./serve.mjs";

const args = process.argv.slice(2);
const build = resolve(args.find((a) => !a.startsWith("--") && !/^\d+$/.test(a)) ?? "build/web");
const inNode = args.includes("--node");
const chosen = args.filter((a) => /^\d+$/.test(a)).map(Number);
const levels = chosen.length ? chosen : Array.from({ length: 60 }, (_, i) => i);

// Runs in the page or in Node: the module's factory, then the levels one by one.
async function measure(factory, levels, print, settings = {}) {
  const module = await factory({ print, printErr: print, ...settings });
  let worst = 0;
  for (const level of levels) {
    worst = Math.max(worst, module.ccall("HintAnswersOfLevel", "number", ["number"], [level]));
    await new Promise((next) => setTimeout(next, 0));
  }
  print(`slowest hint answer: ${worst.toFixed(3)} s`);
}

if (inNode) {
  // This emscripten fetches its wasm wherever fetch exists, and Node's fetch takes no file paths.
  const factory = createRequire(import.meta.url)(join(build, "hint_answers.js"));
  await measure(factory, levels, console.log, { wasmBinary: await readFile(join(build, "hint_answers.wasm")) });
} else {
  const puppeteer = createRequire(new URL("../tests/web/package.json", import.meta.url))("puppeteer-core");
  const page = `<!doctype html><title>Hint answers</title><link rel="icon" href="data:,">
<script src="hint_answers.js"></script>
<script>${measure.toString()}
measure(HintAnswers, ${JSON.stringify(levels)}, (line) => console.log(line)).then(() => console.log("done"));</script>`;
  const server = createServer(siteHandler(build, (request, response) => {
    if (request.url !== "/hint-answers") return false;
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end(page);
    return true;
  }));
  await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
  const profile = await mkdtemp(join(tmpdir(), "mealtide-hint-"));
  const chromiumArgs = ["--headless=new", "--no-first-run", "--disable-background-networking"];
  if (process.getuid?.() === 0) chromiumArgs.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true,
                                           args: chromiumArgs, userDataDir: profile, protocolTimeout: 0 });
  try {
    const tab = await browser.newPage();
    const finished = new Promise((done, failed) => {
      tab.on("console", (message) => (message.text() === "done" ? done() : console.log(message.text())));
      tab.on("pageerror", failed);
    });
    await tab.goto(`http://127.0.0.1:${server.address().port}/hint-answers`);
    await finished;
  } finally {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}
