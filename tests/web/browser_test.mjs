// The browser build in headless Chromium, as a phone would use it: a portrait touch screen
// loads the page, accepts the privacy panel and starts a round by touch, steers with a drag,
// and after a reload finds the save as it was. Drives Chromium over its DevTools protocol
// with Node's own WebSocket, serving the built site on localhost.
//   node --experimental-websocket tests/web/browser_test.mjs SITE_DIR [--out DIR]
//        [--measure SECONDS] [--warmup SECONDS]   (the autoplay frame-rate figure; 0: none)
// Prints "N passed, N failed". Skips (exit 0, saying so) only when Chromium cannot start.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync, mkdirSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, delimiter } from "node:path";

const args = process.argv.slice(2);
const site = args[0];
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : def; };
const outDir = opt("--out", join(site, "..", "test-web"));
const measureSeconds = Number(opt("--measure", "10"));
const warmupSeconds = Number(opt("--warmup", "3"));
const TOTAL_LIMIT_MS = 240000;
// Where the buttons are on a 390 x 844 portrait screen (CSS pixels): the privacy panel's
// Accept, then the main menu's PLAY.
const ACCEPT_TAPS = [[195, 505]];
const PLAY_TAPS = [[195, 610]];
// Store keys a started round changes, and keys that must survive a reload.
const COINS = "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Coins";
const ROUND_KEYS = ["RoundsPlayed"];
const KEPT_KEYS = [COINS, "RoundsPlayed", "Yes"];
mkdirSync(outDir, { recursive: true });

let passed = 0, failed = 0;
const check = (ok, what, detail = "") => {
    if (ok) passed++; else failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the site on localhost ---
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".otf": "font/otf" };
const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(site, path === "/" ? "index.html" : path.replace(/^\/+/, ""));
    if (!file.startsWith(site) || !existsSync(file) || statSync(file).isDirectory()) {
        res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    res.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;

// --- Chromium ---
function findChromium() {
    if (process.env.FINFEAST_CHROMIUM) return process.env.FINFEAST_CHROMIUM;
    for (const dir of (process.env.PATH || "").split(delimiter))
        for (const name of ["chromium", "chromium-browser", "google-chrome"])
            if (existsSync(join(dir, name))) return join(dir, name);
    return null;
}
const exe = findChromium();
const skip = (why) => {
    console.log(`SKIP: the browser test cannot run: ${why}`);
    console.log("0 passed, 0 failed, 1 skipped");
    server.close();
    process.exit(0);
};
if (!exe) skip("no Chromium on PATH (install Debian's chromium, or set FINFEAST_CHROMIUM)");
const profile = mkdtempSync(join(tmpdir(), "finfeast-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, "--remote-debugging-port=0",
    // WebGL on the CPU, as a phone without a GPU driver would get it in a test farm.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--autoplay-policy=user-gesture-required", "about:blank"];
if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
const chrome = spawn(exe, flags, { stdio: ["ignore", "ignore", "pipe"] });
let stderr = "";
const wsUrl = await new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), 30000);
    chrome.stderr.on("data", (d) => {
        stderr += d;
        const m = stderr.match(/DevTools listening on (ws:\/\/\S+)/);
        if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    chrome.on("exit", () => { clearTimeout(timer); resolve(null); });
});
const cleanup = () => { try { chrome.kill("SIGKILL"); } catch {} server.close(); try { rmSync(profile, { recursive: true, force: true }); } catch {} };
if (!wsUrl) { cleanup(); skip(`Chromium (${exe}) did not start: ${stderr.split("\n").slice(-4).join(" ").trim()}`); }
const watchdog = setTimeout(() => { console.log("FAIL the browser test ran out of time"); cleanup(); process.exit(1); }, TOTAL_LIMIT_MS);

// --- the DevTools protocol ---
const ws = new WebSocket(wsUrl);
await new Promise((r, j) => { ws.onopen = r; ws.onerror = j; });
let nextId = 1;
const pending = new Map();
const listeners = [];
ws.onmessage = (ev) => {
    const msg = JSON.parse(ev.data);
    if (msg.id && pending.has(msg.id)) {
        const { resolve, reject } = pending.get(msg.id);
        pending.delete(msg.id);
        msg.error ? reject(new Error(msg.error.message)) : resolve(msg.result);
    } else if (msg.method) for (const l of listeners) l(msg);
};
const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params, sessionId }));
});
const { targetId } = await send("Target.createTarget", { url: "about:blank" });
const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
const consoleLines = [];
listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === "Runtime.consoleAPICalled")
        consoleLines.push(m.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
    if (m.method === "Runtime.exceptionThrown")
        consoleLines.push("exception: " + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
});
await page("Runtime.enable");
await page("Page.enable");
const W = 390, H = 844, DPR = 2; // a common phone, portrait
await page("Emulation.setDeviceMetricsOverride", { width: W, height: H, deviceScaleFactor: DPR, mobile: true,
    screenOrientation: { type: "portraitPrimary", angle: 0 } });
await page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

const evaluate = async (expr) => {
    const r = await page("Runtime.evaluate", { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
};
const waitFor = async (expr, ms) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
        try { if (await evaluate(expr)) return true; } catch {}
        await sleep(100);
    }
    return false;
};
const shot = async (name) => {
    const { data } = await page("Page.captureScreenshot", { format: "png" });
    const buf = Buffer.from(data, "base64");
    writeFileSync(join(outDir, name), buf);
    return buf;
};
// Pixels of a screenshot (WebGL's canvas cannot be read back after it was shown), for "is
// something drawn" checks: the picture is decoded by the page itself.
const shotStats = (png) => evaluate(`new Promise((res) => {
    const c = document.getElementById("canvas");
    const img = new Image();
    img.onload = () => {
    const t = document.createElement("canvas"); t.width = 97; t.height = 211;
    const g = t.getContext("2d"); g.drawImage(img, 0, 0, t.width, t.height);
    const d = g.getImageData(0, 0, t.width, t.height).data;
    const colours = new Set(); let bright = 0;
    for (let i = 0; i < d.length; i += 4) {
        colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
        if (d[i] + d[i + 1] + d[i + 2] > 600) bright++;
    }
    res({ colours: colours.size, bright, w: c.width, h: c.height });
    };
    img.src = "data:image/png;base64,${png.toString("base64")}";
})`);
// A finger: CSS pixels of the page.
const touch = (type, points) => page("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i })) });
const tap = async (x, y) => { await touch("touchStart", [[x, y]]); await sleep(90); await touch("touchEnd", []); await sleep(400); };
const prefs = async () => {
    const text = await evaluate(`Module.UTF8ToString(Module._finfeast_prefs_json())`);
    const out = {};
    for (const line of text.split("\n").filter(Boolean)) { const e = JSON.parse(line); out[e.key] = e.value ?? `len${e.length}`; }
    return out;
};
// Opens the page (or reloads it) and waits for the new page's game, not the old one's.
const load = async (url) => {
    await evaluate(`window.finfeastOld = true`).catch(() => {});
    if (url) await page("Page.navigate", { url }); else await page("Page.reload", {});
    return waitFor(`!window.finfeastOld && (window.finfeastStarted > 0 || !!window.finfeastFatal)
        && typeof Module._finfeast_prefs_json === "function"`, 90000);
};
const flushed = () => waitFor(`Module.ffStore && Module.ffStore.ready && !Module.ffStore.busy`, 10000);

try {
    // --- load ---
    const t0 = Date.now();
    const started = await load(base + "?seed=7");
    const fatal = await evaluate(`window.finfeastFatal || ""`).catch(() => "");
    check(started && !fatal, "the page loads and starts the game", fatal || (started ? "" : "timed out"));
    const loadMs = await evaluate(`Math.round(window.finfeastStarted)`).catch(() => -1);
    const bytes = readdirSync(site).reduce((n, f) => n + statSync(join(site, f)).size, 0);
    console.log(`measure: load to first game frame ${loadMs} ms (wall ${Date.now() - t0} ms), download ${(bytes / 1048576).toFixed(2)} MiB (${readdirSync(site).join(", ")})`);
    await sleep(1500);
    const first = await shotStats(await shot("1-start.png"));
    check(first.w === W * DPR && first.h === H * DPR, "the canvas fills the phone's screen at its pixel ratio", `${first.w}x${first.h}`);
    const noScroll = await evaluate(`document.scrollingElement.scrollHeight <= innerHeight && getComputedStyle(document.body).userSelect === "none" && getComputedStyle(document.body).touchAction === "none"`);
    check(noScroll, "the page neither scrolls, selects text nor zooms on touch");

    // --- the privacy panel, then the play button, by touch ---
    const before = await prefs();
    check("SaveVersion" in before, "the store is open in the browser", JSON.stringify(before).slice(0, 120));
    for (const [x, y] of ACCEPT_TAPS) await tap(x, y);
    await shot("2-after-privacy.png");
    // The first touch opened the sound device inside the gesture, so the browser lets it play.
    const audio = await evaluate(`(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"`);
    check(audio === "running", "sound starts with the first touch", `audio context ${audio}`);
    for (const [x, y] of PLAY_TAPS) await tap(x, y);
    await sleep(800);
    // Steer: a finger held and dragged around for a few seconds.
    const cx = W / 2, cy = H * 0.6;
    await touch("touchStart", [[cx, cy]]);
    for (let i = 0; i < 60; i++) {
        const a = i / 10;
        await touch("touchMove", [[cx + Math.cos(a) * 90, cy + Math.sin(a) * 90]]);
        await sleep(50);
    }
    const png = await shot("3-round.png");
    const during = await shotStats(png);
    await touch("touchEnd", []);
    const playing = await evaluate(`Module.UTF8ToString(Module._finfeast_prefs_json())`).then(() => true);
    check(png.length > 20000 && during.colours > 40, "a screenshot of the round is not blank", `${png.length} bytes, ${during.colours} colours`);
    const round = await prefs();
    const roundsStarted = ROUND_KEYS.some((k) => (round[k] ?? 0) !== (before[k] ?? 0));
    check(playing && roundsStarted, "touches started a round (the store counts it)", ROUND_KEYS.map((k) => `${k} ${before[k]}->${round[k]}`).join(", "));

    // --- measure a busy round (the built-in player) ---
    if (measureSeconds > 0) {
        await load(base + "?seed=7&autoplay=1&mute=1");
        await sleep(warmupSeconds * 1000);
        const fps = await evaluate(`new Promise((res) => { let n = 0; const t0 = performance.now();
            const f = () => { n++; if (performance.now() - t0 < ${measureSeconds * 1000}) requestAnimationFrame(f); else res(n * 1000 / (performance.now() - t0)); };
            requestAnimationFrame(f); })`);
        const report = JSON.parse(await evaluate(`Module.UTF8ToString(Module._finfeast_report())`));
        await shot("4-autoplay.png");
        console.log(`measure: busy round (autoplay) ${fps.toFixed(1)} frames/s in headless Chromium (software WebGL, ${W}x${H} at ${DPR}x); simulation p50 ${report.sim_ms_p50} ms, p99 ${report.sim_ms_p99} ms; rounds ${report.rounds}`);
        await flushed();
        await load(base + "?seed=7");
    }

    // --- the save survives a reload ---
    await flushed();
    const kept = await prefs();
    const restarted = await load(null);
    const after = await prefs();
    const same = ["SaveVersion", ...KEPT_KEYS].every((k) => k in kept && after[k] === kept[k]);
    check(restarted && same, "a reload finds the store's values kept",
        ["SaveVersion", ...KEPT_KEYS].map((k) => `${k.replace(/.*_/, "")} ${kept[k]}->${after[k]}`).join(", "));
    check(!consoleLines.some((l) => /exception|abort|RuntimeError/i.test(l)), "no script errors on the page",
        consoleLines.filter((l) => /exception|abort|RuntimeError/i.test(l)).slice(0, 3).join(" | "));
} catch (e) {
    check(false, "the browser test ran", e.stack || String(e));
}
writeFileSync(join(outDir, "console.txt"), consoleLines.join("\n"));
clearTimeout(watchdog);
cleanup();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
