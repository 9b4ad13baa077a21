// What the browser tests and the benchmark share: the site served with a collector and a
// configuration of their own, Debian's Chromium (found on PATH, or QUILL_CHROMIUM), the
// game's probe, and real touch, mouse and key input aimed at the canvas.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../scripts/web.d/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.QUILL_WEB_SITE || path.join(here, "../../build-web/site");

export function chromiumPath() {
  if (process.env.QUILL_CHROMIUM) return process.env.QUILL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (scripts/web installs Debian's); QUILL_CHROMIUM names another");
}

// The site, plus /services.json pointing the game's services at this server, /collect
// (the event collector: keeps what it is sent) and /config (the remote configuration).
// `adverts` adds the house advert network (keys and units are this server's own test values),
// as a deployment that shows adverts configures it: the splash then goes as soon as the
// adverts and the configuration report ready.
export async function startSite({ services = true, adverts = false } = {}) {
  if (!existsSync(path.join(siteDir, "quillmere.wasm"))) throw new Error(`no site at ${siteDir}: run scripts/web first`);
  const collected = [];
  const options = { services, adverts };  // read at each request: a test may change them
  let base = "";
  const server = await serve({
    root: siteDir,
    routes: async (req, res, body) => {
      const url = new URL(req.url, "http://localhost");
      const json = (status, value) => {
        res.writeHead(status, { "Content-Type": "application/json", "Cross-Origin-Resource-Policy": "same-origin" });
        res.end(JSON.stringify(value));
        return true;
      };
      if (url.pathname === "/services.json") {
        if (!options.services) return json(404, {});
        const settings = { collector: base + "/collect", remoteConfig: { url: base + "/config", timeout: 5 } };
        if (options.adverts)
          settings.ads = { sdkKey: "local-test-key", bannerUnit: "banner", interstitialUnit: "interstitial",
                           appOpenUnit: "app-open", rewardedUnit: "rewarded" };
        return json(200, settings);
      }
      if (url.pathname === "/collect" && req.method === "POST") {
        collected.push(...JSON.parse(body.toString("utf8")).events);
        return json(200, { ok: true });
      }
      if (url.pathname === "/config") return json(200, { database_easy: 1 });
      return false;
    },
  });
  base = `http://127.0.0.1:${server.address().port}`;
  return { server, url: base + "/", collected, options, close: () => new Promise((r) => server.close(r)) };
}

export async function launch() {
  // Playwright starts Chromium without its sandbox itself; the rest keeps a closed network quiet.
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic", "--autoplay-policy=no-user-gesture-required"],
  });
}

// One page of the game with its console kept (and the time each line came, from the load).
export async function openGame(browser, url, { width, height, touch, scale = 1, storage = true, context = null }) {
  const ctx = context || (await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch,
                                                     deviceScaleFactor: scale }));
  if (!storage) {
    // A browser that refuses to keep anything for the page, as some private modes do.
    await ctx.addInitScript(() => {
      const refuse = () => { throw new DOMException("storage is turned off", "SecurityError"); };
      Object.defineProperty(window, "localStorage", { get: refuse });
      Object.defineProperty(window, "indexedDB", { get: () => undefined });
    });
  }
  const page = await ctx.newPage();
  const game = new Game(ctx, page);
  await game.load(url);
  return game;
}

export class Game {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on("console", (m) => this.lines.push({ at: Date.now() - this.loadedAt, text: m.text() }));
    page.on("pageerror", (e) => this.errors.push(e.message));
  }

  async load(url) {
    this.loadedAt = Date.now();
    this.lines.length = 0;
    this.errors.length = 0;
    if (url) await this.page.goto(url);
    else await this.page.reload();
    this.cdp = await this.context.newCDPSession(this.page);
  }

  // The game's own view: level, coins, scene, a word's letters, what is shown.
  async probe(word = "", names = []) {
    return this.page.evaluate(([w, n]) => {
      try { return window.Module && Module.calledRun ? Module.probe(w, n) : null; } catch (e) { return null; }
    }, [word, names]);
  }

  async until(what, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < end) {
      last = await test();
      if (last) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`waited ${seconds} s for ${what}; the game's last lines:\n` +
                    this.lines.slice(-15).map((l) => l.text).join("\n") + (this.errors.length ? "\n" + this.errors.join("\n") : ""));
  }

  async shown(name, seconds = 20) {
    return this.until(`${name} to show`, async () => {
      const p = await this.probe("", [name]);
      return p && p.shown && p.shown[name] && p.shown[name].shown ? p.shown[name] : null;
    }, seconds);
  }

  // Fractions of the canvas to the page's pixels.
  async toPage(points) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    return points.map(([fx, fy]) => ({ x: box.x + fx * box.w, y: box.y + fy * box.h }));
  }

  async letters(word) {
    const p = await this.until(`the wheel's letters of ${word}`, async () => {
      const q = await this.probe(word);
      return q && q.path ? q : null;
    });
    return this.toPage(p.path);
  }

  // Small steps between the points, one every few milliseconds, as a finger moves.
  static steps(points, every = 12) {
    const out = [points[0]];
    for (let i = 1; i < points.length; i++) {
      const a = points[i - 1], b = points[i];
      const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / every));
      for (let k = 1; k <= n; k++) out.push({ x: a.x + ((b.x - a.x) * k) / n, y: a.y + ((b.y - a.y) * k) / n });
    }
    return out;
  }

  // `secondFinger`: a point a second finger rests on from the first step to the end.
  async touchTrace(word, { secondFinger = null } = {}) {
    const path = Game.steps(await this.letters(word));
    const finger = (p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
    const points = (p) => (secondFinger ? [finger(p, 1), finger(secondFinger, 2)] : [finger(p, 1)]);
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(path[0], 1)] });
    if (secondFinger) {
      await this.page.waitForTimeout(50);
      await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(path[0]) });
    }
    for (const p of path.slice(1)) {
      await this.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(p) });
      await this.page.waitForTimeout(16);
    }
    // The first finger lifts, then the second.
    if (secondFinger) await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [finger(secondFinger, 2)] });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async mouseTrace(word, { lift = true } = {}) {
    const path = Game.steps(await this.letters(word));
    await this.page.mouse.move(path[0].x, path[0].y);
    await this.page.mouse.down();
    for (const p of path.slice(1)) {
      await this.page.mouse.move(p.x, p.y);
      await this.page.waitForTimeout(16);
    }
    if (lift) await this.page.mouse.up();
  }

  async tap(name) {
    const at = await this.shown(name);
    const [p] = await this.toPage([at.at]);
    await this.page.mouse.click(p.x, p.y);
  }

  async type(word) {
    await this.page.keyboard.type(word.toLocaleLowerCase("tr"), { delay: 40 });  // as typed on a Turkish keyboard
    await this.page.keyboard.press("Enter");
  }

  // When the game said a line (ms after the load), or null.
  said(pattern) {
    const line = this.lines.find((l) => pattern.test(l.text));
    return line ? line.at : null;
  }
}
