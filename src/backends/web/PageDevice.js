// The phone a page runs on, for the browser backend (backends/web/
// PageDevice.cpp calls it): vibration, the screen kept on, sharing, the
// wish for reduced motion and the safe area. What was asked and done is
// kept for the page's tests.
var EgDevice = (function () {
  "use strict";
  const Sheet = 1, Clipboard = 2, Nothing = 0;
  const seen = { vibrations: 0, lockRequests: 0, lockReleases: 0, shared: [], copied: [] };
  let wanted = false;  // the game wants the screen on
  let lock = null;     // the wake lock held, if any
  let asking = false;
  let probe = null;    // an element whose padding is the safe area

  function visible() { return document.visibilityState === "visible"; }
  // A wake lock only while the page is seen; the browser lets it go when
  // the page is hidden, and it is taken again when the page is shown.
  function takeLock() {
    if (!wanted || lock || asking || !visible() || !navigator.wakeLock) return;
    asking = true;
    ++seen.lockRequests;
    navigator.wakeLock.request("screen").then(sentinel => {
      asking = false;
      sentinel.addEventListener("release", () => {
        if (lock === sentinel) lock = null;
        ++seen.lockReleases;
      });
      lock = sentinel;
      if (!wanted || !visible()) letLockGo();
    }, error => {
      asking = false;
      console.warn("The screen may dim: no wake lock (" + error.name + ")");
    });
  }
  function letLockGo() {
    const sentinel = lock;
    lock = null;
    if (sentinel && !sentinel.released) sentinel.release().catch(() => {});
  }
  document.addEventListener("visibilitychange", () => { if (visible()) takeLock(); else letLockGo(); });

  // Phones get the system's share sheet; a desktop browser copies.
  function phone() { return window.matchMedia && matchMedia("(pointer: coarse)").matches; }
  function copy(text) {
    seen.copied.push(text);
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
      navigator.clipboard.writeText(text).catch(error => {
        if (!copyByCommand(text)) console.warn("Could not copy the score: " + error.name);
      });
      return Clipboard;
    }
    return copyByCommand(text) ? Clipboard : Nothing;
  }
  // The old way, for pages without the asynchronous clipboard (plain http).
  function copyByCommand(text) {
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    let done = false;
    try { done = document.execCommand("copy"); } catch (e) { done = false; }
    area.remove();
    return done;
  }

  return {
    seen,
    held() { return lock !== null && !lock.released; },
    vibrate(ms) {
      // A page may buzz only after the player touched it.
      if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
      if (navigator.vibrate(ms)) ++seen.vibrations;
    },
    keepScreenOn(on) {
      wanted = !!on;
      if (wanted) takeLock();
      else letLockGo();
    },
    share(text) {
      const data = { title: "Endless Gambit", text };
      if (phone() && navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        seen.shared.push(text);
        navigator.share(data).catch(error => {
          // The player closing the sheet is no error; a refusal copies instead.
          if (error.name !== "AbortError") copy(text);
        });
        return Sheet;
      }
      return copy(text);
    },
    reducedMotion() {
      return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    },
    // The insets in CSS pixels, top, right, bottom, left, as four floats.
    safeArea(sides) {
      if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
          "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
      }
      const style = getComputedStyle(probe);
      const values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
      for (let i = 0; i < 4; ++i) HEAPF32[(sides >> 2) + i] = parseFloat(values[i]) || 0;
    },
  };
})();
