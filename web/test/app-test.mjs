// The page as a phone's app, in headless Chromium as a phone: Chromium
// finds it installable and its manifest's icons are there at their sizes;
// the screen is kept on (a wake lock) while a run plays and let go in the
// pause window, in the menu and while the page is hidden; the sound comes
// back when the page is shown again; a drag, a swipe from the top and a
// pinch neither scroll nor zoom the page; the top bar moves below a
// notch's safe area; the pause window's switch turns vibration off and
// on, and it follows the system's reduced motion when never set; a piece
// of the player's taken and the king's fall each buzz the phone (a stub of
// navigator.vibrate counts them); the run summary's Share hands the score,
// the best and the seed to the Web Share API (a stub of navigator.share),
// and without it copies them (a stub of the clipboard); and nothing
// reaches the console as an error. Saves a screenshot with the safe area.
//   node app-test.mjs SITE_DIR SCREENSHOT.png
import { firstFrame, openPhone } from "./phone.mjs";

const [siteDir, screenshot] = process.argv.slice(2);
if (!siteDir || !screenshot) {
  console.error("usage: node app-test.mjs SITE_DIR SCREENSHOT.png");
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
const cdp = await context.newCDPSession(page);
const dump = () => page.evaluate(() => EgPage.dump());
const locate = what => page.evaluate(w => EgPage.locate(w), what);
const script = text => page.evaluate(t => EgPage.ask("script " + t), text);
const held = () => page.evaluate(() => EgDevice.held());
async function until(test, timeout = 5000) {
  const end = Date.now() + timeout;
  let value = await test();
  while (!value && Date.now() < end) {
    await page.waitForTimeout(50);
    value = await test();
  }
  return value;
}
const visible = (state, name) => state.ui.some(e => e.name === name && e.visible);
const text = (state, name) => (state.ui.find(e => e.name === name) || {}).text;
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
async function tap(at) {
  await touch("touchStart", [{ x: at.x, y: at.y, id: 1 }]);
  await page.waitForTimeout(50);
  await touch("touchEnd", []);
}
const tapUi = async name => tap(await locate("ui " + name));
async function swipe(from, to, steps = 8) {
  await touch("touchStart", [{ x: from.x, y: from.y, id: 1 }]);
  for (let i = 1; i <= steps; ++i) {
    await touch("touchMove", [{ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps, id: 1 }]);
    await page.waitForTimeout(16);
  }
  await touch("touchEnd", []);
}
// The page shown or hidden, as a phone locking or going to another app does.
const setHidden = hidden => page.evaluate(h => {
  if (h) {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
  } else {
    delete document.hidden;
    delete document.visibilityState;
  }
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

// What reaches the phone, stubbed: vibrations, the share sheet, the
// clipboard; and every move of a finger the page left to the browser.
await context.addInitScript(() => {
  window.egSeen = { vibrations: [], shared: [], copied: [], touchMovesLeft: 0 };
  navigator.vibrate = ms => { egSeen.vibrations.push(ms); return true; };
  navigator.share = data => { egSeen.shared.push(data); return Promise.resolve(); };
  navigator.canShare = () => true;
  if (navigator.clipboard) navigator.clipboard.writeText = t => { egSeen.copied.push(t); return Promise.resolve(); };
  window.addEventListener("touchmove", e => { if (e.cancelable && !e.defaultPrevented) ++egSeen.touchMovesLeft; });
});
await cdp.send("Browser.setPermission", { permission: { name: "screen-wake-lock" }, setting: "granted" });
const seen = () => page.evaluate(() => egSeen);

try {
  await page.goto(phone.base + "index.html?seed=3&ad-fill=failing");
  await firstFrame(page);

  // Installable, with the icons a home screen asks for.
  const installability = await cdp.send("Page.getInstallabilityErrors");
  check(installability.installabilityErrors.length === 0,
        "Chromium finds the page installable" + JSON.stringify(installability.installabilityErrors));
  const manifest = JSON.parse((await cdp.send("Page.getAppManifest")).data);
  check(manifest.display === "standalone" && manifest.orientation === "portrait" && /^#[0-9a-f]{6}$/i.test(manifest.theme_color),
        `the manifest asks for standalone, portrait and a theme colour (${manifest.display}, ${manifest.orientation}, ${manifest.theme_color})`);
  const pngs = [];
  for (const icon of manifest.icons.filter(i => i.type === "image/png")) {
    const bytes = await (await page.request.get(new URL(icon.src, phone.base).href)).body();
    const png = bytes.subarray(1, 4).toString() === "PNG" && bytes.subarray(12, 16).toString() === "IHDR";
    pngs.push({ ...icon, drawn: png ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : "not a PNG" });
  }
  console.log(`icons: ${pngs.map(i => `${i.src} ${i.sizes} ${i.purpose} drawn ${i.drawn}`).join("; ")}`);
  check(pngs.every(i => i.drawn === i.sizes), "every PNG icon is a PNG of the size the manifest says");
  check(["192x192", "512x512"].every(s => pngs.some(i => i.sizes === s && i.purpose === "any")) &&
        pngs.some(i => i.purpose === "maskable" && i.sizes === "512x512"),
        "icons of 192 and 512 pixels, and a maskable one of 512");

  // The screen: let go in the menu, kept on while the run plays.
  check(!(await dump()).device.screenOn && !(await held()), "in the menu the screen is not kept on");
  await tapUi("PlayButton");
  await until(async () => visible(await dump(), "StartGameButton"));
  await tapUi("StartGameButton");
  check(await until(held), "while the run plays a wake lock keeps the screen on");
  let state = await dump();
  check(state.device.screenOn, "the game asks for it (the dump's screenOn)");

  // Drags, a swipe down from the top, a pinch: the page stays where it is.
  const king = state.pieces.find(p => p.type === "king" && p.team === 0);
  const kingAt = await locate(`world ${king.world[0]} ${king.world[1]}`);
  await swipe(kingAt, { x: kingAt.x, y: kingAt.y - 200 });
  await swipe({ x: 180, y: 5 }, { x: 180, y: 400 });
  await swipe({ x: 100, y: 500 }, { x: 300, y: 300 });
  await cdp.send("Input.synthesizePinchGesture", { x: 180, y: 400, scaleFactor: 2.5, gestureSourceType: "touch" });
  const page_ = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale,
                                             top: visualViewport.offsetTop, left: visualViewport.offsetLeft }));
  const left = (await seen()).touchMovesLeft;
  check(page_.x === 0 && page_.y === 0 && page_.scale === 1 && page_.top === 0 && page_.left === 0 && left === 0,
        `a drag never scrolls or zooms the page (scroll ${page_.x},${page_.y}, scale ${page_.scale}, ` +
        `${left} moves left to the browser)`);
  const styles = await page.evaluate(() => [document.documentElement, document.body].map(e => getComputedStyle(e))
    .map(s => `${s.overscrollBehaviorY}/${s.touchAction}`));
  check(styles.every(s => s === "none/none"), `nor pulls it to refresh (overscroll and touch action: ${styles})`);

  // A notch: the top bar goes below it.
  const barBefore = await locate("ui UpperBar");
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 40, topMax: 40 } });
  const barAfter = await until(async () => {
    const at = await locate("ui UpperBar");
    return at.y > barBefore.y + 1 ? at : null;
  });
  check(barAfter && Math.abs(barAfter.y - barBefore.y - 40) <= 1,
        `the top bar moves below a notch 40 pixels high (${barBefore.y} to ${barAfter && barAfter.y})`);
  await page.waitForTimeout(200);
  await page.screenshot({ path: screenshot });
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
  // Back where it was before the next tap aims at the bar.
  await until(async () => Math.abs((await locate("ui UpperBar")).y - barBefore.y) <= 1);

  // The pause window: the screen let go; the vibration switch.
  await tapUi("SettingsMenuButton");
  check(await until(async () => visible(await dump(), "VibrationButton") && !(await held())),
        "the pause window lets the screen go");
  state = await dump();
  check(state.device.vibration && text(state, "VibrationButtonCaption") === "Vibration: on",
        "vibration is on at first, and its switch says so");
  await tapUi("VibrationButton");
  state = await until(async () => { const s = await dump(); return s.prefs.Vibration === "False" ? s : null; });
  check(state && text(state, "VibrationButtonCaption") === "Vibration: off" && !state.device.vibration,
        "a tap on the switch turns it off, stored under \"Vibration\"");
  await page.emulateMedia({ reducedMotion: "reduce" });
  await script("prefs-clear");
  state = await dump();
  check(state.device.reducedMotion && !state.device.vibration,
        "never set, it is off while the system asks for reduced motion");
  await tapUi("VibrationButton");
  state = await until(async () => { const s = await dump(); return s.prefs.Vibration === "True" ? s : null; });
  check(state && state.device.vibration && text(state, "VibrationButtonCaption") === "Vibration: on",
        "a tap turns it on, the player's choice over the system's");
  await page.emulateMedia({ reducedMotion: "no-preference" });

  // Hidden and shown again: the screen and the sound.
  await tapUi("ResumeButton");
  check(await until(held), "back in the run the screen is kept on again");
  const audioBefore = await page.evaluate(() => EgAudio.state());
  await setHidden(true);
  check(await until(async () => !(await held())), "a hidden page lets the screen go");
  const audioHidden = await until(async () => (await page.evaluate(() => EgAudio.state())) === "suspended" ? "suspended" : null);
  await setHidden(false);
  const audioShown = await until(async () => (await page.evaluate(() => EgAudio.state())) === "running" ? "running" : null);
  check(audioBefore === "running" && audioHidden === "suspended" && audioShown === "running",
        `the sound stops while the page is hidden and comes back when it is shown (${audioBefore}, ${audioHidden}, ${audioShown})`);
  state = await until(async () => { const s = await dump(); return visible(s, "ResumeButton") ? s : null; });
  check(state && !(await held()), "shown again, the game waits in its pause window with the screen let go");
  await tapUi("ResumeButton");
  await until(held);

  // A pawn of the player's in the way of an enemy rook, and the king behind it.
  state = await dump();
  const k = state.pieces.find(p => p.type === "king" && p.team === 0).pos;
  const placed = await script(["ai stop", "clear-pieces", `piece pawn 0 ${k[0]} ${k[1] + 2}`,
                               `piece rook 1 ${k[0]} ${k[1] + 7} 0.3 0.3`, "ai start"].join("\n"));
  check(placed === "ok", `the test's position is set up (${placed})`);
  state = await until(async () => { const s = await dump(); return s.runSummary.shown ? s : null; }, 15000);
  check(state && state.runSummary.shown, "the rook takes the pawn and then the king");
  const buzzes = (await seen()).vibrations;
  check(JSON.stringify(buzzes) === "[40,250]", `a short buzz for the pawn, a longer one for the king (${buzzes})`);
  check(!(await held()), "after the fall the screen is let go");

  // Share: the share sheet on a phone, the clipboard without it.
  const shareText = `I scored ${state.runSummary.score} in Endless Gambit (best ${state.runSummary.best}, seed 3).`;
  await tapUi("RunSummaryShareButton");
  state = await until(async () => { const s = await dump(); return text(s, "RunSummaryShareButtonCaption") === "Shared" ? s : null; });
  const shared = (await seen()).shared;
  check(state && shared.length === 1 && shared[0].text === shareText,
        `Share hands the score, the best and the seed to the share sheet ("${shared.map(s => s.text)}")`);
  // Again once the menu has taken the card over.
  check(await until(async () => (await dump()).scene === "MainMenu"), "the menu takes the summary over");
  await page.evaluate(() => { navigator.share = undefined; });
  await tapUi("RunSummaryShareButton");
  state = await until(async () => { const s = await dump(); return text(s, "RunSummaryShareButtonCaption") === "Copied" ? s : null; });
  const copied = (await seen()).copied;
  check(state && copied.length === 1 && copied[0] === shareText, `without a share sheet it copies the text ("${copied}")`);
  check(state && state.runSummary.shown, "the card stays after a share, in the menu too");
  await tap({ x: 180, y: 60 });
  state = await until(async () => { const s = await dump(); return s.scene === "MainMenu" && !s.runSummary.shown ? s : null; });
  check(state && !(await held()), "back in the menu the screen is not kept on");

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
