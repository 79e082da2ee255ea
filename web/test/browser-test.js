// The game in a real Chromium (Debian's), driven with playwright-core, beside
// the native binary built from the same sources:
//   1. boot to the title, start, win stage 1 with the repository's script:
//      the `stage` report equals the native run's;
//   2. pictures of the title and of stage 1 match the native ones;
//   3. close the browser, start it again on the same profile: the saved data
//      (IndexedDB) and the report's `save` are what the first run left;
//   4. frame cost of the heaviest of the first ten stages with a shot in the
//      air, against the native binary's, and the page's download sizes.
// Prints one line per step with its time; exits non-zero on any failure.
//
//   node web/test/browser-test.js SITE_DIR NATIVE_BINARY
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawnSync } = require("child_process");

const root = path.resolve(__dirname, "../..");
const { chromium } = require(path.join(root, "build-web/npm/node_modules/playwright-core"));

const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const native = path.resolve(process.argv[3] || path.join(root, "build/hoseplay"));
const scripts = path.join(root, "tests/content/scenes/scripts");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "hoseplay-web-"));

const LIMITS = { frameRatio: 2.0, wasmGzipBytes: 1.5e6, firstLoadBytes: 5e6 };
const WIN = "stage1_win_from_title.txt";
const WIN_AND_NEXT = "stage1_win_then_next_from_title.txt";
const TITLE_FRAME = 150, STAGE_FRAME = 400, WIN_FRAMES = 900;

let failures = 0;
function check(ok, what) {
  console.log((ok ? "  ok   " : "  FAIL ") + what);
  if (!ok) failures++;
}
async function step(name, body) {
  const start = Date.now();
  try {
    await body();
  } catch (e) {
    check(false, name + ": " + (e && e.stack || e));
  }
  console.log(`web: ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
}

// ---- the native side ------------------------------------------------------------
function runNative(args, dataDir) {
  const start = process.hrtime.bigint();
  const r = spawnSync(native, ["--headless", "--report", "-", "--data-dir", dataDir, ...args], {
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
    encoding: "utf8", maxBuffer: 64 << 20,
  });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (r.status !== 0) throw new Error(`native ${args.join(" ")}: status ${r.status}\n${r.stderr}`);
  return { report: JSON.parse(r.stdout), seconds };
}

// ---- the page, served on loopback -------------------------------------------------
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".png": "image/png", ".txt": "text/plain" };
let served = 0;
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    let file;
    if (url.pathname.startsWith("/test-scripts/")) {
      const name = path.basename(url.pathname);
      file = [scripts, __dirname].map(d => path.join(d, name)).find(f => fs.existsSync(f));
    } else {
      file = path.join(site, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ""));
      if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    }
    if (!file || !file.startsWith(root) && !file.startsWith(site) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    const body = fs.readFileSync(file);
    served += body.length;
    if (process.env.HOSEPLAY_WEB_VERBOSE) console.log("  served", url.pathname, body.length);
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    res.end(body);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.HOSEPLAY_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
    viewport: { width: 540, height: 960 },
  });
}

// Runs the page with a query until its report is out; returns it with the page.
async function runPage(context, base, query, timeoutMs = 240000) {
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  const onConsole = m => lines.push(m.text());
  page.on("console", onConsole);
  await page.goto(`${base}/index.html?${query}`);
  await page.waitForFunction(() => window.hoseplayReport || window.hoseplayError, null,
                             { timeout: timeoutMs, polling: 200 });
  page.off("console", onConsole);
  const error = await page.evaluate(() => window.hoseplayError);
  if (error) throw new Error(`page ${query}: ${error}\n${lines.join("\n")}`);
  const reportLine = lines.find(l => l.startsWith("REPORT "));
  const report = await page.evaluate(() => window.hoseplayReport);
  check(reportLine && JSON.stringify(JSON.parse(reportLine.slice(7))) === JSON.stringify(report),
        `${query}: the console's REPORT line is window.hoseplayReport`);
  return { page, report, lines };
}

async function shot(page, name) {
  const bytes = await page.evaluate(n => window.hoseplayShots && window.hoseplayShots[n] ?
    Array.from(window.hoseplayShots[n]) : null, name);
  if (!bytes) throw new Error("the page wrote no screenshot " + name);
  return Buffer.from(bytes);
}

// Compares two PNGs in the page (the browser decodes them): the share of
// pixels whose channels differ by more than 24, and the mean difference.
async function comparePictures(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const decode = async bytes => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { sameSize: false, size: [x.width, x.height, y.width, y.height] };
    let off = 0, sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 24) off++;
    }
    const n = x.data.length / 4;
    return { sameSize: true, offShare: off / n, meanDiff: sum / (3 * n) };
  }, [Array.from(a), Array.from(b)]);
}

async function dataFiles(page) {
  return page.evaluate(() => {
    const FS = window.Module.FS, out = {};
    const walk = dir => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const p = dir + "/" + name;
        if (FS.isDir(FS.stat(p).mode)) walk(p);
        else out[p] = Array.from(FS.readFile(p)).join(",");
      }
    };
    walk("/libsdl/hoseplay/hoseplay");
    return out;
  });
}

(async () => {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error("no page in " + site);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = path.join(work, "profile");
  const shots = path.join(work, "native-shots");
  fs.mkdirSync(shots);
  let context = await openBrowser(profile);

  await step("first load: boot, title, start, stage 1 won with " + WIN, async () => {
    served = 0;
    const query = `headless&frames=${WIN_FRAMES}&seed=1&input=test-scripts/${WIN}` +
      `&screenshot=${TITLE_FRAME}=/shots/title.png&screenshot=${STAGE_FRAME}=/shots/stage1.png`;
    const { page, report } = await runPage(context, base, query);
    const nat = runNative(["--frames", String(WIN_FRAMES), "--seed", "1", "--input",
      path.join(scripts, WIN), "--screenshot", `${TITLE_FRAME}=${shots}/title.png`,
      "--screenshot", `${STAGE_FRAME}=${shots}/stage1.png`], path.join(work, "native-data")).report;
    check(report.stage && report.stage.win === true, "stage.win is true in the page");
    check(JSON.stringify(report.stage) === JSON.stringify(nat.stage),
          "the page's `stage` report is the native one\n    page:   " +
          JSON.stringify(report.stage) + "\n    native: " + JSON.stringify(nat.stage));
    check(report.log.errors === 0, `no errors logged in the page (${report.log.errors})`);
    for (const name of ["title", "stage1"]) {
      const d = await comparePictures(page, await shot(page, `/shots/${name}.png`),
                                      fs.readFileSync(`${shots}/${name}.png`));
      check(d.sameSize && d.offShare <= 0.01 && d.meanDiff <= 2,
            `${name} picture matches the native one (${JSON.stringify(d)})`);
    }
  });

  const firstServed = served;
  await step("saves kept across a browser restart", async () => {
    // A profile of its own: the win is paid and the next stage begun, so there
    // are points and a stage to keep (the later steps start from nothing saved).
    const paidProfile = path.join(work, "profile-paid");
    let paidContext = await openBrowser(paidProfile);
    const { page, report: paid } = await runPage(paidContext, base,
      `headless&frames=${WIN_FRAMES}&seed=1&input=test-scripts/${WIN_AND_NEXT}`);
    check(paid.save && paid.save.stage === 1 && paid.save.points > 0,
          "the next button after the win saved the stage and the pay-out: " + JSON.stringify(paid.save));
    await page.waitForFunction(() => !window.hoseplaySavePending(), null, { timeout: 30000 });
    const before = await dataFiles(page);
    await paidContext.close();
    paidContext = await openBrowser(paidProfile);
    // One frame: the game has its files back and has written nothing yet.
    const { page: again } = await runPage(paidContext, base, "headless&frames=1");
    const after = await dataFiles(again);
    // The analytics log only grows: the second run may have added to it.
    const kept = Object.keys(before).filter(f => after[f] === before[f] ||
      f.endsWith(".jsonl") && after[f] !== undefined && after[f].startsWith(before[f] + ","));
    check(Object.keys(before).length > 0 && kept.length === Object.keys(before).length,
          `every file of the data folder is back after the restart (${kept.length} of ` +
          `${Object.keys(before).length}: ${Object.keys(before).map(f => path.basename(f)).join(", ")})`);
    // By the title the game has read its saves.
    const { report } = await runPage(paidContext, base, `headless&frames=${TITLE_FRAME}`);
    check(JSON.stringify(report.save) === JSON.stringify(paid.save),
          "the report's points and stage are what the first run left: " + JSON.stringify(report.save));
    await paidContext.close();
  });

  await step("frame cost of the heaviest stage with a shot in the air", async () => {
    // Frames 335..400: the drops of the shot released at 330 are in the air.
    // Both sides time the same frames with the same clock (--time-frames),
    // drawing each (the native headless run draws them with the same
    // software renderer).
    const stage = 7, script = "heaviest_stage_shot.txt", frames = "335-400", end = 400;
    // The machine may be busy with other work: each side's best of three runs.
    // The shots are compared on each side's last run: a first run in an empty
    // data folder fetches the banner pictures the later ones find saved, which
    // starts the stage a couple of frames later.
    let report = null, lastPage = null;
    for (let i = 0; i < 3; i++) {
      const r = lastPage = (await runPage(context, base, `headless&frames=${end}&stage=${stage}` +
                                          `&input=test-scripts/${script}&time-frames=${frames}`)).report;
      if (!report || r.frame_time.mean_ms < report.frame_time.mean_ms) report = r;
    }
    let nat = null, lastNative = null;
    for (let i = 0; i < 3; i++) {
      const r = lastNative = runNative(["--frames", String(end), "--stage", String(stage), "--input",
        path.join(__dirname, script), "--time-frames", frames], path.join(work, "native-heavy")).report;
      if (!nat || r.frame_time.mean_ms < nat.frame_time.mean_ms) nat = r;
    }
    check(lastPage.stage && lastPage.stage.map === "MA014", `stage ${stage + 1} is MA014`);
    check(JSON.stringify(lastPage.stage) === JSON.stringify(lastNative.stage),
          "the same shot as natively\n    page:   " + JSON.stringify(lastPage.stage) +
          "\n    native: " + JSON.stringify(lastNative.stage));
    const web = report.frame_time.mean_ms, native = nat.frame_time.mean_ms;
    check(web <= LIMITS.frameRatio * native,
          `page ${web.toFixed(2)} ms a frame vs native ${native.toFixed(2)} ms: ` +
          `${(web / native).toFixed(2)}x, at most ${LIMITS.frameRatio}x ` +
          `(slowest ${report.frame_time.slowest_ms.toFixed(1)} vs ${nat.frame_time.slowest_ms.toFixed(1)} ms)`);
  });

  await step("download sizes", async () => {
    const wasm = fs.readFileSync(path.join(site, "hoseplay.wasm"));
    const gz = zlib.gzipSync(wasm, { level: 9 }).length;
    check(gz <= LIMITS.wasmGzipBytes, `wasm ${wasm.length} bytes, ${gz} gzipped (at most ${LIMITS.wasmGzipBytes})`);
    const first = ["index.html", "page.js", "hoseplay.js", "hoseplay.wasm", "hoseplay.data"]
      .map(f => fs.statSync(path.join(site, f)).size).reduce((a, b) => a + b, 0);
    check(first <= LIMITS.firstLoadBytes, `first load ${first} bytes uncompressed, ` +
          `${firstServed} served to the first run (at most ${LIMITS.firstLoadBytes})`);
  });

  await context.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`web: ${failures === 0 ? "all passed" : failures + " failed"}`);
  process.exit(failures === 0 ? 0 : 1);
})().catch(e => {
  console.error(e);
  process.exit(1);
});
