// What the page and its tests see of the running game (backends/web/
// WebBackend.cpp calls it): the frames drawn, the game's answers to a few
// questions (its state as the headless dump, where a thing is on the page),
// the phone's back button, and the end of the game.
var EgPage = (function () {
  "use strict";
  let backend = 0;
  let backRequests = 0;
  let holding = false;
  let downloads = 0;

  // A page entry of our own on top of the history: the back button pops
  // it, and the game takes that as its back action. It is put back at the
  // next touch, so that pressing back twice without playing leaves the page.
  function holdBack() {
    if (holding || !backend) return;
    history.pushState({ endlessGambit: true }, "");
    holding = true;
  }
  window.addEventListener("popstate", () => {
    if (!holding) return;
    holding = false;
    ++backRequests;
  });
  window.addEventListener("pointerdown", holdBack, { capture: true, passive: true });

  return {
    stats: EgCanvas.stats,
    audio() { return EgAudio.heard(); },
    attach(backendPointer) {
      backend = backendPointer;
      holdBack();
    },
    takeBackRequests() {
      const n = backRequests;
      backRequests = 0;
      return n;
    },
    // "dump": the state as the headless dump writes it; "locate ui NAME"
    // or "locate world X Y": "x y" in CSS pixels of the page; "script
    // LINES": runs them as a script between two frames, "ok" or why not;
    // "" when unknown.
    ask(question) {
      if (!backend) return "";
      return Module.ccall("eg_web_ask", "string", ["number", "string"], [backend, question]);
    },
    dump() {
      const text = this.ask("dump");
      return text ? JSON.parse(text) : null;
    },
    locate(what) {
      const text = this.ask("locate " + what);
      if (!text) return null;
      const xy = text.split(" ").map(Number);
      return { x: xy[0], y: xy[1] };
    },
    ended() {
      if (Module.onGameEnded) Module.onGameEnded();
    },
    // A file of the page's folders as a download: a Blob and an <a download>.
    download(path, name) {
      const bytes = FS.readFile(path);
      const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
      ++downloads;
    },
    downloads() { return downloads; },
    // The page as a replay's viewer, and back to the game.
    watch(path, run) {
      location.search = "?replay=" + encodeURIComponent(path) + (run > 0 ? "&replay-run=" + run : "");
    },
    askForReplay() {
      const input = document.getElementById("replay-file");
      if (input) input.click();
    },
    // A replay file the player chose or dropped: kept with the others (in
    // the browser's storage), then watched.
    openReplay(bytes) {
      const path = "/replays/opened.egr";
      try {
        FS.writeFile(path, bytes);
      } catch (e) {
        console.warn("The replay could not be kept: " + e);
        return false;
      }
      this.watch(path, 0);
      return true;
    },
  };
})();
