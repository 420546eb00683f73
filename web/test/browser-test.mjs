// The browser build in headless Chromium as a phone: the page draws its
// first frame, the mouse presses Play, a house ad opens the run and a finger
// closes it after its countdown, a finger starts the run, the mouse
// drags the king one row up and a finger another (a second finger landing
// on the menu button meanwhile changes nothing), then turns the music on
// in the game's menu; Esc, the back button and losing focus open that
// menu; the preference is still there after a reload, a resized page
// refits, the page loads again offline. The browser's storage: the page
// asks to keep it; near its quota a checkpoint that does not fit is told
// and the storage keeps the last one with its file, and when it is full a
// change of the dark points is told and kept out; a second tab is told
// that the folder is in use and saves nothing over the first one's; a
// stored key that is no file of the folder is skipped and the page still
// starts. Each frame of a played minute, and of a scripted crowded board
// with a bomb's blast, drawn only where it changed equals the frame
// drawn whole. Nothing else reaches the console as an error. Saves a
// screenshot of the board after the moves. Replays: a session is kept in
// the storage, listed, saved as a download, opened from a file or a drop
// and played in the page. With
// EG_NATIVE_AUTOPLAY set to the summary line of the native game's
// `--headless --seed 4 --autoplay --seconds 30`, the page's own headless
// run of it must end with the same line.
//   node browser-test.mjs SITE_DIR SCREENSHOT.png
import fs from "node:fs";
import { firstFrame, kPhone, openPhone } from "./phone.mjs";

const [siteDir, screenshot] = process.argv.slice(2);
if (!siteDir || !screenshot) {
  console.error("usage: node browser-test.mjs SITE_DIR SCREENSHOT.png");
  process.exit(2);
}
const started = Date.now();
const failures = [];
function check(ok, what) {
  console.log((ok ? "ok    " : "FAIL  ") + what);
  if (!ok) failures.push(what);
}

// The frames checked since EgCanvas.checkRedraws: none drawn where it
// changed may differ from the frame drawn whole. Of each that differed:
// where, the rectangles redrawn and the operations reaching the place,
// and the two pictures of it beside the screenshot
// (FILE-TAG-N-partial.png and -whole.png).
async function checkRedrawn(what, least, tag) {
  const redraws = await page.evaluate(() => { EgCanvas.stopChecking(); return window.egRedraws; });
  console.log(`${tag}: ${JSON.stringify({ frames: redraws.frames, partial: redraws.partial, differed: redraws.differed })}`);
  check(redraws.partial >= least && redraws.differed === 0,
        `${what} (${redraws.differed} of ${redraws.partial} differed)`);
  redraws.details.forEach((d, n) => {
    console.log(`  frame ${d.frame}: ${d.pixels} pixels differ in ${JSON.stringify(d.box)}; ` +
                `redrawn ${JSON.stringify(d.redrawn)}; pixels [x, y, drawn where changed, drawn whole]: ` +
                `${JSON.stringify(d.samples)}; operations there:`);
    for (const op of d.ops) console.log("    " + JSON.stringify(op));
    for (const which of ["partial", "whole"]) {
      const file = screenshot.replace(/\.png$/, "") + `-${tag}-${n}-${which}.png`;
      fs.writeFileSync(file, Buffer.from(d[which].split(",")[1], "base64"));
      console.log(`    ${which} (${JSON.stringify(d.shown)}): ${file}`);
    }
  });
}

// What the canvas draws differently where a clip cuts it (the edges of a
// line's band, a piece scaled on its way, a bomb's blast scaled over the
// square), among the rectangles drawn again: a scripted position, so the
// same frames each time. The crowded board's lines and travels, then a
// bomb dropped.
const kCutScript = `ad-provider script
pref-int LastScore 0
load Game
wait 0.5
click StartGameButton
ai stop
clear-pieces
piece king 0 4 1
piece queen 0 2 3
piece rook 0 0 2
piece rook 0 7 2
piece knight 0 5 4
piece bishop 0 1 5
piece pawn 0 3 4
piece queen 1 6 9 1.5 1
piece rook 1 0 8
piece knight 1 6 5
piece bishop 1 5 9 0.4 1
piece pawn 1 4 7 0.4 1
piece pawn 1 3 6 1 1
piece elephant 1 1 12 1 1
piece amazon 1 6 12 1 1
give Boomb_M 0
drag world 2 3 5 6
ai start
wait 0.5
bar-drag 1 3 10
wait 0.4`;
async function cutRedraws() {
  await page.goto(phone.base + "index.html?seed=4&ad-load-seconds=0&ad-close-seconds=1");
  await firstFrame(page);
  await page.evaluate(() => { window.egRedraws = EgCanvas.checkRedraws(true); });
  const ran = await page.evaluate(t => EgPage.ask("script " + t), kCutScript);
  check(ran === "ok", `the position of lines, travels and a blast is set up (${ran})`);
  await checkRedrawn("lines, travels and a blast cut by the rectangles drawn again are drawn as whole", 100, "cut");
}

const phone = await openPhone(siteDir);
const { page, context } = phone;
// Whether the page asks the browser to keep its storage.
await context.addInitScript(() => {
  window.egPersistAsked = 0;
  if (!navigator.storage || !navigator.storage.persist) return;
  const persist = navigator.storage.persist.bind(navigator.storage);
  navigator.storage.persist = () => {
    ++window.egPersistAsked;
    return persist();
  };
});
const dump = () => page.evaluate(() => EgPage.dump());
const locate = what => page.evaluate(w => EgPage.locate(w), what);
// Polls the game's state until `test` holds; the last state either way.
async function until(test, timeout = 5000) {
  const end = Date.now() + timeout;
  let state = await dump();
  while (!test(state) && Date.now() < end) {
    await page.waitForTimeout(50);
    state = await dump();
  }
  return state;
}
const visible = (state, name) => state.ui.some(e => e.name === name && e.visible);
const king = state => state.pieces.find(p => p.type === "king" && p.team === 0);

// Touches go in through the browser's input as a phone's would: each event
// lists every finger that is down.
const cdp = await context.newCDPSession(page);
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
async function tap(at) {
  await touch("touchStart", [{ x: at.x, y: at.y, id: 1 }]);
  await page.waitForTimeout(50);
  await touch("touchEnd", []);
}

// The page's data folder in the browser's storage, a file a key.
const kKey = "endless-gambit:/data/";
const stored = (name, target = page) => target.evaluate(k => localStorage.getItem(k), kKey + name);
async function storedPrefs(target = page) {
  const prefs = {};
  for (const line of ((await stored("preferences.txt", target)) || "").split("\n").slice(1)) {
    const [type, key, value] = line.split("\t");
    if (key) prefs[key] = type === "i" ? Number(value) : value;
  }
  return prefs;
}
// Scripts of the headless runner, stored as files of the folder so that a
// page started with ?script=/data/NAME runs one before it plays on.
const putScripts = scripts => page.evaluate(([prefix, all]) => {
  for (const [name, lines] of Object.entries(all)) localStorage.setItem(prefix + name, lines.join("\n") + "\n");
}, [kKey, scripts]);
async function runScript(name, target = page) {
  await target.goto(phone.base + "index.html?script=/data/" + name);
  await firstFrame(target, 30000);
  return target.evaluate(() => EgPage.dump());
}
const notice = state => (state.ui.find(e => e.name === "SaveNoticeText" && e.visible) || {}).text || "";
// Fills the storage to within `room` characters of its quota.
const fill = room => page.evaluate(room => {
  const put = (key, n) => {
    try {
      localStorage.setItem(key, "x".repeat(n));
      return true;
    } catch (e) {
      return false;
    }
  };
  if (room > 0) put("fill-room", room);
  let i = Object.keys(localStorage).filter(k => k.startsWith("fill-")).length;
  let last = null;
  for (let n = 1 << 21; n >= 1; n >>= 1)
    while (put("fill-" + i, n)) last = "fill-" + i++;
  // The last few characters, which a key of their own does not take.
  for (let n = 64; last && n >= 1; n >>= 1)
    while (put(last, localStorage.getItem(last).length + n)) {}
  localStorage.removeItem("fill-room");
}, room);
const emptyFill = () => page.evaluate(() => {
  for (const key of Object.keys(localStorage)) if (key.startsWith("fill-")) localStorage.removeItem(key);
});

// Replays: a session on the page is kept in the browser's storage; the
// menu lists it, saves it as a download and opens a file the player
// chooses; a file dropped on the page is opened too; the page becomes the
// replay's viewer, and Esc goes back to the game.
const kReplays = "endless-gambit:/replays/";
async function replayCases() {
  await page.evaluate(prefix => {
    for (const key of Object.keys(localStorage)) if (key.startsWith(prefix)) localStorage.removeItem(key);
  }, kReplays);
  await putScripts({
    "replay-run.txt": ["load Game", "frames 1", "click StartGameButton", "frames 30", "click SettingsMenuButton",
                       "click QuitButton", "frames 400"],
  });
  await runScript("replay-run.txt");
  const kept = await page.evaluate(prefix => Object.keys(localStorage).filter(k => k.startsWith(prefix) && k.endsWith(".egr")),
                                   kReplays);
  check(kept.length === 1, `a session on the page is kept in the browser's storage as a replay (${kept.join(" ")})`);

  await page.goto(phone.base + "index.html");
  await firstFrame(page);
  let state = await until(s => visible(s, "ReplaysButton"));
  check(visible(state, "ReplaysButton"), "the menu offers the kept replays");
  await tap(await locate("ui ReplaysButton"));
  state = await until(s => visible(s, "ReplayRow1SaveButton"));
  check(visible(state, "ReplayRow1") && visible(state, "ReplayRow1Button"), "the list shows the run with Watch and Save");
  const downloaded = page.waitForEvent("download");
  await tap(await locate("ui ReplayRow1SaveButton"));
  const download = await downloaded;
  const saved = await download.path();
  const bytes = (await import("node:fs")).readFileSync(saved);
  check(download.suggestedFilename().endsWith(".egr") && bytes.subarray(0, 4).toString() === "EGRP",
        `Save downloads the replay file (${download.suggestedFilename()}, ${bytes.length} bytes)`);

  const chosen = page.waitForEvent("filechooser");
  await tap(await locate("ui ReplaysOpenButton"));
  await (await chosen).setFiles(saved);
  await page.waitForURL(/replay=/, { timeout: 10000 });
  await firstFrame(page);
  const shown = await page.evaluate(() => EgPage.stats.frames);
  await page.waitForFunction(f => EgPage.stats.frames > f + 5, shown, { timeout: 5000 });
  check(page.url().includes("replay=%2Freplays%2Fopened.egr"), "a replay opened from a file plays in the page");
  await page.keyboard.press("Escape");
  await page.waitForURL(url => !url.search.includes("replay"), { timeout: 10000 });
  await firstFrame(page);
  check((await dump()).scene === "MainMenu", "Esc leaves the replay for the game");

  const dropped = await page.evaluateHandle(b => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(b)], "dropped.egr"));
    return transfer;
  }, [...bytes]);
  await page.dispatchEvent("body", "drop", { dataTransfer: dropped });
  await page.waitForURL(/replay=/, { timeout: 10000 });
  await firstFrame(page);
  check(true, "a replay dropped onto the page plays in the page");
  await page.goto(phone.base + "index.html");
  await firstFrame(page);
}

async function storageCases() {
  check(await page.evaluate(() => window.egPersistAsked) > 0, "the page asks the browser to keep its storage");

  // A checkpoint that does not fit: told, and the last one stays with its file.
  await page.evaluate(prefix => {
    for (const key of Object.keys(localStorage)) if (key.startsWith(prefix)) localStorage.removeItem(key);
  }, kKey);
  await putScripts({
    "to-200.txt": ["load Game", "frames 1", "white-points 199", "score 1", "score 199", "frames 2"],
    "to-300.txt": ["load Game", "frames 1", "piece queen 1 0 12", "piece rook 1 7 12", "item Gold 5 3 10",
                   "white-points 299", "score 299", "frames 2"],
    "dark-41.txt": ["pref-int DarkPoints 41", "frames 2"],
    "resume.txt": ["load Game", "frames 1"],
  });
  let state = await runScript("to-200.txt");
  check((await storedPrefs()).LastScore === 200, "the storage holds the checkpoint 200");
  const file200 = await stored("LastGame.txt");
  check(file200 && file200.startsWith("199\n"), "and its file");
  const errorsBefore = phone.errors.length;
  await fill(400);
  state = await runScript("to-300.txt");
  let prefs = await storedPrefs();
  check(notice(state).includes("could not be written"), `near the quota the player is told (${notice(state)})`);
  check(prefs.LastScore === 200 && (await stored("LastGame.txt")) === file200 &&
        (await stored("LastGame.txt.next-300")) === null,
        `and the storage keeps the checkpoint 200 with its own file (${prefs.LastScore})`);
  await fill(0);
  const darkBefore = prefs.DarkPoints;
  state = await runScript("dark-41.txt");
  check(notice(state).includes("could not be written") && state.prefs.DarkPoints === 41,
        `with the storage full a change of the dark points is told and kept for the run (${notice(state)}, ${state.prefs.DarkPoints})`);
  check((await storedPrefs()).DarkPoints === darkBefore, `and the storage keeps what it held (${darkBefore}, ${(await storedPrefs()).DarkPoints})`);
  const told = phone.errors.splice(errorsBefore);
  check(told.length > 0 && told.every(e => e.includes("Progress cannot be saved")),
        "the console hears it as the desktop's does" + (told.length ? ": " + told[0] : ""));
  phone.errors.push(...told.filter(e => !e.includes("Progress cannot be saved")));
  await emptyFill();
  state = await runScript("resume.txt");
  check(state.score >= 200 && state.whitePoints + 1 === state.score,
        `with room again a run resumes a checkpoint with its own file (${state.score}, ${state.whitePoints})`);

  // Two tabs: the one that came second is told and saves nothing.
  await putScripts({
    "dark-40.txt": ["pref-int DarkPoints 40", "pref-int LastScore 0", "frames 1"],
    "to-500.txt": ["load Game", "frames 1", "white-points 499", "score 1", "score 499", "pref-int DarkPoints 41",
                   "frames 2"],
  });
  await runScript("dark-40.txt");
  const second = await context.newPage();
  try {
    await second.goto(phone.base + "index.html");
    await firstFrame(second, 30000);
    const other = await second.evaluate(() => EgPage.dump());
    check(notice(other).includes("in use by another game"), `a second tab is told (${notice(other)})`);
    await runScript("to-500.txt");
    const music = await second.evaluate(() => EgPage.locate("ui SoundButton"));
    await second.mouse.click(music.x, music.y);
    await second.waitForTimeout(300);
    prefs = await storedPrefs();
    check(prefs.DarkPoints === 41 && prefs.LastScore === 500,
          `what the second tab changes does not overwrite the first's (${prefs.DarkPoints}, ${prefs.LastScore})`);
  } finally {
    await second.close();
  }
  state = await runScript("resume.txt");
  check(state.score === 500 && state.darkPoints === 41, "after a reload the first tab's progress is there");

  // A stored key that is no file of the folder: skipped with a line, and the page starts.
  const badKeys = [
    ["the folder's own name", { "endless-gambit:/data": "x" }],
    ["the folder's name and a slash", { "endless-gambit:/data/": "x" }],
    ["a way out of the folder", { "endless-gambit:/data/../": "x", "endless-gambit:/data/../escaped.txt": "x" }],
    ["a file and a file below it", { "endless-gambit:/data/notes.txt": "x", "endless-gambit:/data/notes.txt/x": "y" }],
  ];
  for (const [what, keys] of badKeys) {
    await page.evaluate(keys => { for (const [k, v] of Object.entries(keys)) localStorage.setItem(k, v); }, keys);
    const warnings = [];
    const listen = m => { if (m.type() === "warning") warnings.push(m.text()); };
    page.on("console", listen);
    await page.goto(phone.base + "index.html");
    const started = await firstFrame(page, 15000).then(() => true, () => false);
    page.off("console", listen);
    check(started && (await dump()).scene === "MainMenu", `with a stored key of ${what} the page starts`);
    check(warnings.some(w => w.startsWith("Skipped the stored key")), `and says it skipped the key`);
    const escaped = await page.evaluate(() => FS.analyzePath("/escaped.txt").exists);
    check(!escaped, "nothing is written outside the folder");
    await page.evaluate(keys => { for (const k of Object.keys(keys)) localStorage.removeItem(k); }, keys);
  }
}

try {
  // Seed 3's first run asks for an interstitial, which loads at once (no
  // grace runs, which would keep it from a new player).
  await page.goto(phone.base + "index.html?seed=3&ad-load-seconds=0&ad-close-seconds=1&ad-grace-runs=0");
  const firstMs = await firstFrame(page);
  console.log(`first frame ${firstMs.toFixed(0)} ms after the page started loading`);
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(size[0] === kPhone.width * kPhone.pixelRatio && size[1] === kPhone.height * kPhone.pixelRatio,
        `the canvas fills the page at the pixel ratio (${size.join("x")})`);
  let state = await dump();
  check(state.scene === "MainMenu", "the page opens on the main menu");

  // The mouse: a click on Play.
  const play = await locate("ui PlayButton");
  await page.mouse.click(play.x, play.y);
  state = await until(s => s.scene === "Game" && visible(s, "StartGameButton"));
  check(state.scene === "Game", "a mouse click on Play opens the game");

  // The house ad over the start: closable once its countdown has run.
  state = await until(s => visible(s, "HouseAdInterstitial"));
  check(visible(state, "HouseAdInterstitial") && state.timeScale === 0, "a house ad holds the new run");
  state = await until(s => visible(s, "HouseAdCloseButton"));
  await tap(await locate("ui HouseAdCloseButton"));
  // The start window under it holds the run still until its Play.
  state = await until(s => !visible(s, "HouseAdInterstitial") && !s.pauseHolders.includes("ad"));
  check(!visible(state, "HouseAdInterstitial") && visible(state, "StartGameButton") &&
        state.pauseHolders.join() === "start",
        `a tap on its close button ends it, and the start window still holds the run (${state.pauseHolders})`);

  // A finger: a tap on the start button, then the drag.
  await tap(await locate("ui StartGameButton"));
  state = await until(s => !visible(s, "StartGameButton") && s.timeScale > 0);
  check(!visible(state, "StartGameButton"), "a tap on the start button starts the run");
  // The king a row up with the mouse, then another with a finger.
  const rested = s => king(s) && !king(s).isMoving && !king(s).isWaiting;
  state = await until(rested, 4000);
  let from = king(state);
  let a = await locate(`world ${from.world[0]} ${from.world[1]}`);
  let b = await locate(`world ${from.world[0]} ${from.world[1] + 1}`);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 8 });
  await page.mouse.up();
  state = await until(s => rested(s) && king(s).pos[1] !== from.pos[1]);
  check(king(state).pos[1] === from.pos[1] + 1, `a mouse drag moves the king a row up (${from.pos} to ${king(state).pos})`);

  from = king(state);
  a = await locate(`world ${from.world[0]} ${from.world[1]}`);
  b = await locate(`world ${from.world[0]} ${from.world[1] + 1}`);
  const menuButton = await locate("ui SettingsMenuButton");
  await touch("touchStart", [{ x: a.x, y: a.y, id: 1 }]);
  for (let i = 1; i <= 6; ++i) {
    const p = { x: a.x + (b.x - a.x) * i / 8, y: a.y + (b.y - a.y) * i / 8, id: 1 };
    // Half way a second finger lands on the menu button and lifts again.
    const others = i === 3 || i === 4 ? [{ x: menuButton.x, y: menuButton.y, id: 2 }] : [];
    await touch("touchMove", [p, ...others]);
    await page.waitForTimeout(20);
  }
  await touch("touchMove", [{ x: b.x, y: b.y, id: 1 }]);
  await page.waitForTimeout(50);
  await touch("touchEnd", []);
  state = await until(s => !king(s).isMoving && king(s).pos[1] !== from.pos[1]);
  check(king(state).pos[1] === from.pos[1] + 1, `a finger's drag moves the king a row up (${from.pos} to ${king(state).pos})`);
  check(!visible(state, "ResumeButton") && state.timeScale > 0, "the second finger does not open the menu");
  await page.waitForTimeout(300);
  await page.screenshot({ path: screenshot });

  // The music, a preference, through the game's menu.
  await tap(menuButton);
  state = await until(s => visible(s, "SoundButton"));
  check(visible(state, "SoundButton"), "a tap on the menu button opens the menu");
  const musicBefore = state.prefs.BackgroundAudio;
  await tap(await locate("ui SoundButton"));
  state = await until(s => s.prefs.BackgroundAudio !== musicBefore);
  const music = state.prefs.BackgroundAudio;
  check(music === (musicBefore === "True" ? "False" : "True"), `a tap on Music switches it (${musicBefore} to ${music})`);
  await page.waitForTimeout(100);
  const audio = await page.evaluate(() => EgPage.audio());
  console.log(`audio: ${JSON.stringify(audio)}`);
  check(audio.state === "running" && audio.oneShots > 0, "Web Audio runs after the first touch and plays the move");
  check(audio.sounding === (music === "True" ? 1 : 0), "the music sounds as the preference says");

  // Esc, the phone's back button and the page losing focus open the menu
  // of a running game.
  const leave = () => page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  for (const [what, press] of [["Esc", () => page.keyboard.press("Escape")], ["the back button", () => page.goBack()],
                               ["losing focus", leave]]) {
    await tap(await locate("ui ResumeButton"));
    state = await until(s => !visible(s, "ResumeButton") && s.timeScale > 0);
    await press();
    state = await until(s => visible(s, "ResumeButton"));
    check(visible(state, "ResumeButton") && state.timeScale === 0, `${what} opens the game's menu`);
  }
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));

  // A reload keeps the data folder.
  await page.reload();
  await firstFrame(page);
  state = await dump();
  check(state.prefs.BackgroundAudio === music, "the music preference is still there after a reload");
  const files = await page.evaluate(() => FS.readdir("/data").filter(n => n !== "." && n !== ".."));
  console.log(`data folder: ${files.join(" ")}`);
  check(files.includes("preferences.txt") && !files.some(n => n.includes(".tmp")),
        "the folder holds the preference file and no temporary file");

  // A turned or resized page refits the canvas.
  await page.setViewportSize({ width: 400, height: 700 });
  await page.waitForFunction(() => document.getElementById("canvas").width === 1200, null, { timeout: 3000 })
    .catch(() => {});
  const frames = await page.evaluate(() => EgPage.stats.frames);
  await page.waitForFunction(f => EgPage.stats.frames > f + 2, frames);
  const resized = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(resized[0] === 1200 && resized[1] === 2100, `a resized page refits the canvas (${resized.join("x")})`);
  await page.setViewportSize({ width: kPhone.width, height: kPhone.height });

  // Offline, from what the service worker kept.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  check((await dump()).scene === "MainMenu", "the page loads and runs offline");
  await context.setOffline(false);

  await replayCases();
  await storageCases();

  // Each frame is drawn only where it changed; what that leaves on the
  // canvas is what drawing it whole gives, frame after frame of a played
  // run (the menu, the ad, moves, glides, countdowns).
  await page.goto(phone.base + "index.html?seed=4&autoplay&seconds=60&ad-load-seconds=0&ad-close-seconds=1");
  await firstFrame(page);
  await page.evaluate(() => { window.egRedraws = EgCanvas.checkRedraws(true); });
  await page.waitForFunction(() => window.egRedraws.partial >= 60, null, { timeout: 60000 }).catch(() => {});
  await checkRedrawn("frames drawn where they changed equal the frames drawn whole", 60, "redraws");

  // The same seed plays the same game as the native build.
  if (process.env.EG_NATIVE_AUTOPLAY) {
    const lines = [];
    page.on("console", m => lines.push(m.text()));
    await page.goto(phone.base + "index.html?headless&seed=4&autoplay&seconds=30");
    await page.waitForFunction(() => true);
    for (let waited = 0; !lines.some(l => l.startsWith("autoplay")) && waited < 20000; waited += 100)
      await page.waitForTimeout(100);
    const line = lines.find(l => l.startsWith("autoplay"));
    console.log(`headless in the page: ${line}`);
    check(line === process.env.EG_NATIVE_AUTOPLAY, "a seeded run in the page plays as the native build does");
  }

  await cutRedraws();

  check(phone.errors.length === 0, "nothing went to the console as an error" +
        (phone.errors.length ? ":\n  " + phone.errors.join("\n  ") : ""));
} catch (error) {
  check(false, "the test ran to its end: " + (error.stack || error));
  if (phone.errors.length) console.log("console:\n  " + phone.errors.join("\n  "));
} finally {
  await phone.close();
}
console.log(`${failures.length ? "FAIL" : "PASS"} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failures.length ? 1 : 0);
