// The browser build played in Debian's Chromium, as a player would: real touch, mouse and key
// events on the served site. QUILL_WEB_SHOTS=DIR writes what the player saw at each step.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { launch, openGame, startSite } from "./browser.mjs";

const shots = process.env.QUILL_WEB_SHOTS || "";
let site, browser;

before(async () => {
  site = await startSite();
  browser = await launch();
  if (shots) mkdirSync(shots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await site?.close();
});

async function shot(game, name) {
  if (shots) await game.page.screenshot({ path: path.join(shots, name + ".png") });
}

for (const size of [{ name: "phone", width: 412, height: 915, touch: true }, { name: "desktop", width: 1280, height: 800, touch: false }]) {
  test(`${size.name} ${size.width}x${size.height}: level 1 traced, a reload keeps the progress, level 2 typed`, async () => {
    const game = await openGame(browser, site.url, size);
    const { page } = game;

    // A first start goes straight into level 1's lesson, in the page's shape.
    await game.shown("tutorialHandImage");
    const box = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    if (size.touch) assert.deepEqual([box.width, box.height], [size.width, size.height]);
    else assert.ok(box.height === size.height && Math.abs(box.left + box.width / 2 - size.width / 2) <= 1 && box.width < box.height,
                   `a portrait game centred in the window: ${JSON.stringify(box)}`);
    const start = await game.probe();
    assert.equal(start.level, 1);

    // RAF and FAR with real input: touch on the phone, the mouse on the desktop. On the phone a
    // second finger rests on F, the word's last letter, from the start: the first finger alone
    // draws on the wheel.
    await page.waitForTimeout(900);
    if (size.touch) await game.touchTrace("RAF", { secondFinger: (await game.letters("F"))[0] });
    else await game.mouseTrace("RAF");
    await game.until("the second lesson", async () => {
      const p = await game.probe("FAR", ["tutorialHandImage"]);
      return p && p.path && p.shown.tutorialHandImage?.shown;
    });
    await page.waitForTimeout(900);
    if (size.touch) await shot(game, `${size.name}-lesson`);
    await game.mouseTrace("FAR", { lift: false });
    await shot(game, `${size.name}-mid-trace`);
    await page.mouse.up();
    await game.shown("completeNextButton", 15);
    await page.waitForTimeout(1600);
    await shot(game, `${size.name}-complete`);
    const finished = await game.probe();
    assert.equal(finished.level, 2);

    // The page is reloaded: the save in the browser brings the player back at level 2. On the
    // phone one copy is damaged first (its check trailer fails): the other copy serves.
    // On the desktop an error escapes the page's script first: the page's handler writes a crash
    // report, which the next start reports.
    if (size.touch)
      await page.evaluate(() => {
        const key = "quillmere:/data/Users_v1.dat";
        const bytes = atob(localStorage.getItem(key));
        localStorage.setItem(key, btoa(bytes.slice(0, -8) + "\0".repeat(8)));
      });
    else await page.evaluate(() => setTimeout(() => { throw new Error("a test's own failure"); }));
    await page.waitForTimeout(1000);
    await game.load();
    await game.shown("homePagePanel", 20);
    await page.waitForTimeout(1500);
    await shot(game, `${size.name}-home`);
    const back = await game.probe();
    assert.equal(back.level, 2);
    assert.equal(back.coins, finished.coins);
    assert.ok(game.said(/first frame drawn/) !== null, "the game said when it drew its first frame");
    assert.ok(game.said(/remote configuration: 1 value\(s\) from http:\/\/127\.0\.0\.1:\d+\/config/) !== null);
    if (!size.touch) assert.ok(game.said(/the previous run crashed: 0 \(browser error: .*a test's own failure\)/) !== null,
                               game.lines.map((l) => l.text).join("\n"));

    // Level 2 with the keyboard; on the desktop the window is made smaller first, and the game
    // follows it.
    await game.tap("startButton");
    await game.shown("gamePagePanel");
    const level2 = await game.until("level 2's words", async () => (await game.probe()).words);
    if (!size.touch) {
      await page.setViewportSize({ width: 1000, height: 640 });
      await game.until("the canvas to follow the window", async () =>
        page.evaluate(() => { const c = document.getElementById("canvas"); return c.height === 640 && c.getBoundingClientRect().height === 640; }));
      await page.waitForTimeout(500);
      await shot(game, `${size.name}-resized`);
    }
    await game.letters(level2[0]);
    await page.waitForTimeout(1200);
    await page.locator("#canvas").focus();
    for (const word of level2) {
      await game.type(word);
      await page.waitForTimeout(1000);
    }
    await game.shown("completeNextButton", 15);
    assert.equal((await game.probe()).level, 3);
    assert.deepEqual(game.errors, []);  // since the reload

    // The services reached this server through the page's fetch: events with their ids.
    await game.until("events at the collector", async () => site.collected.length > 0, 15);
    assert.ok(site.collected.every((e) => typeof e.id === "string" && e.name), JSON.stringify(site.collected[0]));
    await game.page.context().close();
  });
}

test("a browser that keeps nothing: the game says it cannot save and plays on", async () => {
  const game = await openGame(browser, site.url, { width: 412, height: 915, touch: true, storage: false });
  await game.shown("tutorialHandImage");
  await game.page.waitForTimeout(900);
  await game.touchTrace("RAF");
  await game.until("the second lesson", async () => (await game.probe("FAR")).path);
  await game.page.waitForTimeout(900);
  await game.touchTrace("FAR");  // the level is won: its save cannot be written
  await game.until("the cannot-save message", async () => game.said(/progress could not be saved/) !== null, 10);
  await game.shown("warningPanel", 5);  // seen on the page too
  await shot(game, "no-storage");
  await game.shown("completeNextButton", 15);  // and the game goes on
  await game.page.context().close();
});

test("saves that both fail their check: kept aside untouched, a new game, and the page says so", async () => {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 } });
  await context.addInitScript(() => {
    if (localStorage.getItem("test:seeded")) return;
    localStorage.setItem("test:seeded", "1");
    localStorage.setItem("quillmere:/data/Users_v1.dat", btoa("not a save at all"));
    localStorage.setItem("quillmere:/data/Temp.dat", btoa("nor this"));
  });
  const game = await openGame(browser, site.url, { context });
  await game.shown("tutorialHandImage");  // a first start
  const notice = await game.until("the page's notice", async () =>
    game.page.evaluate(() => (document.getElementById("notice").hidden ? null : document.getElementById("notice").textContent)));
  assert.match(notice, /could not be read|okunamadı/);
  const kept = await game.page.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.startsWith("quillmere:/data/Users_v1.dat.unreadable-")).map((k) => atob(localStorage.getItem(k))));
  assert.deepEqual(kept, ["not a save at all"]);
  await shot(game, "unreadable-save");
  await context.close();
});
