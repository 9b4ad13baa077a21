// The browser build measured in headless Chromium (after scripts/web):
//   node bench/web/site.mjs [RUNS]
// - what the page transfers, per file, as served (gzip) and raw;
// - the page load to the game's first frame, and to the home page's first frame less the
//   play time the splash holds it by design, for a returning player (RUNS loads, median);
// - the frame time while a word is traced: the game's own work per animation frame (the
//   main loop's pre/post hooks) and the animation frames' spacing, at 412x915.
// Not a test: it prints figures. Uses the tests' helpers (tests/web; npm ci there first).
import { gzipSync } from "node:zlib";
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { launch, openGame, siteDir, startSite } from "../../tests/web/browser.mjs";

const runs = Number(process.argv[2] || 5);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const pct = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor((v.length * p) / 100))];

console.log("site files (raw / gzip -6):");
let raw = 0, packed = 0;
for (const f of readdirSync(siteDir).sort()) {
  const file = path.join(siteDir, f);
  if (!statSync(file).isFile()) continue;
  const r = statSync(file).size, g = gzipSync(readFileSync(file), { level: 6 }).length;
  raw += r; packed += g;
  console.log(`  ${f.padEnd(16)} ${(r / 1e6).toFixed(2).padStart(7)} MB ${(g / 1e6).toFixed(2).padStart(7)} MB`);
}
console.log(`  ${"all".padEnd(16)} ${(raw / 1e6).toFixed(2).padStart(7)} MB ${(packed / 1e6).toFixed(2).padStart(7)} MB`);

const site = await startSite({ services: false });
// Services answer only from the adverts' run on (below); until then the splash holds its 4 s.
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });

// A returning player: one first start makes the save, then each load is timed.
const game = await openGame(browser, site.url, { context });
await game.shown("tutorialHandImage");
await game.page.waitForTimeout(900);
await game.mouseTrace("RAF");
await game.until("the second lesson", async () => (await game.probe("FAR", ["tutorialHandImage"])).shown?.tutorialHandImage?.shown);
await game.page.waitForTimeout(900);
await game.mouseTrace("FAR");
await game.shown("completeNextButton");
const first = [], home = [];
for (let i = 0; i < runs; i++) {
  await game.load();
  await game.shown("homePagePanel", 30);
  // When the page said each line, from the reload; the home page's line gives the play time
  // the splash held it.
  const frame = game.lines.find((l) => /first frame drawn/.test(l.text));
  const homeLine = game.lines.find((l) => /first frame of HomePage drawn/.test(l.text));
  const held = Number(/([\d.]+) s of play/.exec(homeLine.text)[1]) * 1000;
  first.push(frame.at);
  home.push(homeLine.at - held);
}
console.log(`page load to the first frame: median ${median(first)} ms (${first.join(", ")})`);
console.log(`page load to the home page's first frame, less the splash's hold: median ${median(home).toFixed(0)} ms`);

// The same player on a deployment whose adverts and configuration answer: the splash goes as
// soon as both report ready, so this is the home page's first frame as a player sees it.
Object.assign(site.options, { services: true, adverts: true });
const ready = [];
for (let i = 0; i < runs; i++) {
  await game.load();
  await game.shown("homePagePanel", 30);
  ready.push(game.lines.find((l) => /first frame of HomePage drawn/.test(l.text)).at);
}
Object.assign(site.options, { services: false, adverts: false });
await game.load();  // back on the normal list (the served configuration turns the easy one on)
await game.shown("homePagePanel", 30);
console.log(`page load to the home page's first frame, adverts and configuration ready: median ${median(ready)} ms ` +
            `(${ready.join(", ")})`);

// Frame time while tracing: the level, a finger held on the wheel, moving slowly.
await game.tap("startButton");
await game.shown("gamePagePanel");
await game.page.waitForTimeout(1500);
await game.page.evaluate(() => {
  window.__work = [];
  window.__gaps = [];
  let t0 = 0, last = 0;
  Module.preMainLoop = () => { t0 = performance.now(); if (last) window.__gaps.push(t0 - last); last = t0; };
  Module.postMainLoop = () => { window.__work.push(performance.now() - t0); };
});
const letters = await game.letters("KAT");
await game.page.mouse.move(letters[0].x, letters[0].y);
await game.page.mouse.down();
for (let round = 0; round < 4; round++)
  for (const p of [letters[1], letters[2], letters[1], letters[0]]) {
    await game.page.mouse.move(p.x, p.y, { steps: 30 });
  }
await game.page.mouse.up();
const { work, gaps } = await game.page.evaluate(() => ({ work: window.__work, gaps: window.__gaps }));
console.log(`while tracing (${work.length} frames): the game's work per frame median ${median(work).toFixed(2)} ms, ` +
            `95th percentile ${pct(work, 95).toFixed(2)} ms; frames ${median(gaps).toFixed(1)} ms apart (median)`);

await browser.close();
await site.close();
