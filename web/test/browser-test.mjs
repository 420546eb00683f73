// The browser build in headless Chromium as a phone: the page draws its
// first frame, the mouse presses Play, a house ad opens the run and a finger
// closes it after its countdown, a finger starts the run, the mouse
// drags the king one row up and a finger another (a second finger landing
// on the menu button meanwhile changes nothing), then turns the music on
// in the game's menu; Esc, the back button and losing focus open that
// menu; the preference is still there after a reload, a resized page
// refits, the page loads again offline, and nothing reaches the console as
// an error. Saves a screenshot of the board after the moves. With
// EG_NATIVE_AUTOPLAY set to the summary line of the native game's
// `--headless --seed 4 --autoplay --seconds 30`, the page's own headless
// run of it must end with the same line.
//   node browser-test.mjs SITE_DIR SCREENSHOT.png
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

const phone = await openPhone(siteDir);
const { page, context } = phone;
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
  state = await until(s => !visible(s, "HouseAdInterstitial") && s.timeScale > 0);
  check(!visible(state, "HouseAdInterstitial") && state.timeScale > 0,
        "a tap on its close button ends it and the game goes on");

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
