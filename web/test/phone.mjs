// Headless Chromium as a phone (360 × 780 CSS pixels at a pixel ratio of 3,
// touch), on a profile of its own that lasts across reloads, with the
// page's site served on 127.0.0.1; for the browser test and the benchmark.
import { execSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

export const kPhone = { width: 360, height: 780, pixelRatio: 3 };

export function chromiumPath() {
  if (process.env.EG_CHROMIUM) return process.env.EG_CHROMIUM;
  if (process.env.CHROME_PATH) return process.env.CHROME_PATH;
  return execSync("command -v chromium || command -v chromium-browser").toString().trim();
}

// Everything the page writes to the console as an error, and every page
// error and failed request: the test fails on any.
function watchErrors(page, errors) {
  page.on("console", m => { if (m.type() === "error") errors.push("console: " + m.text()); });
  page.on("pageerror", e => errors.push("page error: " + e.message));
  page.on("requestfailed", r => errors.push("request failed: " + r.url() + " " + (r.failure() || {}).errorText));
}

export async function openPhone(siteDir) {
  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "endless-gambit-profile-"));
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width: kPhone.width, height: kPhone.height }, deviceScaleFactor: kPhone.pixelRatio,
    isMobile: true, hasTouch: true,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  const close = async () => {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { base, context, page, errors, close };
}

// Until the page has drawn its first frame; when that was, in ms since the
// page started loading.
export async function firstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.EgPage && EgPage.stats.frames > 0, null, { timeout });
  return page.evaluate(() => EgPage.stats.firstFrameMs);
}
