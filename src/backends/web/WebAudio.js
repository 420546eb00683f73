// Web Audio for the browser backend (backends/web/WebAudioSink.cpp calls
// it): the game's generated clips as audio buffers, one-shots, and looping
// sources that follow the state the game sets. Browsers let a page make
// sound only after the player touched it, so the context starts then;
// until it runs, one-shots are dropped and sources only keep their state.
var EgAudio = (function () {
  "use strict";
  const Stopped = 0, Playing = 1, Paused = 2;
  let context = null;
  let oneShots = 0;  // started, for the page's tests
  const clips = new Map();    // name -> {samples, rate, buffer}
  const sources = new Map();  // id -> {clip, state, volume, loop, node, gain, startedAt, offset}

  function running() { return context !== null && context.state === "running"; }
  function bufferOf(name) {
    const clip = clips.get(name);
    if (!clip) return null;
    if (!clip.buffer) {  // made once, played by as many nodes as it takes
      clip.buffer = context.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
    }
    return clip.buffer;
  }
  function position(s) {
    if (!s.node) return s.offset;
    const t = s.offset + context.currentTime - s.startedAt;
    const length = s.node.buffer.duration;
    return s.loop ? t % length : Math.min(t, length);
  }
  function silence(s) {
    if (!s.node) return;
    s.node.onended = null;
    s.node.stop();
    s.node.disconnect();
    s.node = null;
  }
  function sound(s) {
    if (s.node || s.state !== Playing || !running()) return;
    const buffer = bufferOf(s.clip);
    if (!buffer) return;
    if (!s.gain) {
      s.gain = context.createGain();
      s.gain.connect(context.destination);
    }
    s.gain.gain.value = s.volume;
    const node = context.createBufferSource();
    node.buffer = buffer;
    node.loop = s.loop;
    node.connect(s.gain);
    node.onended = () => {  // a clip that is not looped has run out
      if (s.node !== node) return;
      s.node = null;
      s.offset = 0;
    };
    s.offset = s.offset % buffer.duration;
    node.start(0, s.offset);
    s.node = node;
    s.startedAt = context.currentTime;
  }
  function start() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    if (!context) {
      context = new AudioContextClass();
      context.onstatechange = () => { if (running()) sources.forEach(sound); };
    }
    wake();
  }
  // A context the page or the system stopped ("interrupted": a call, the
  // phone locked) plays again; a refusal is tried again at the next touch.
  function wake() {
    if (!context || document.hidden || context.state === "running" || context.state === "closed") return;
    context.resume().catch(() => {});
  }
  // The gestures a browser lets start audio.
  for (const type of ["touchend", "mousedown", "keydown", "pointerup"])
    window.addEventListener(type, start, { capture: true, passive: true });
  // Out of sight the page is silent, as an app in the background is; the
  // sound comes back when the page is shown again, after the phone woke,
  // when it comes back from the browser's page cache, or is unfrozen.
  document.addEventListener("visibilitychange", () => {
    if (!context) return;
    if (document.hidden && context.state === "running") context.suspend();
    else wake();
  });
  window.addEventListener("pageshow", wake);
  window.addEventListener("focus", wake);
  document.addEventListener("resume", wake);

  // The game's clips are made between frames, when the page is idle, a
  // few milliseconds at a time (backends/web/WebAudioSink.cpp).
  const kMakingMs = 3;
  let making = 0;  // the sink whose clips are being made
  function makeLater() {
    if (window.requestIdleCallback) requestIdleCallback(make, { timeout: 500 });
    else setTimeout(() => make(null), 16);
  }
  function make(deadline) {
    if (!making) return;
    const ms = deadline ? Math.max(1, Math.min(kMakingMs, deadline.timeRemaining())) : kMakingMs;
    if (Module.ccall("eg_web_make_clips", "number", ["number", "number"], [making, ms])) makeLater();
    else making = 0;
  }

  return {
    makeWhenIdle(sink) {
      making = sink;
      makeLater();
    },
    stopMaking(sink) {
      if (making === sink) making = 0;
    },
    available() { return window.AudioContext || window.webkitAudioContext ? 1 : 0; },
    state() { return context ? context.state : "none"; },
    // What sounds: one-shots started so far, and looping sources now.
    heard() {
      let sounding = 0;
      sources.forEach(s => { if (s.node) ++sounding; });
      return { state: context ? context.state : "none", oneShots, sounding };
    },
    addClip(name, samples, count, rate) {
      const clip = UTF8ToString(name);
      clips.set(clip, { samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate, buffer: null });
      // A source set playing before its clip was made starts now.
      sources.forEach(s => { if (s.clip === clip) sound(s); });
    },
    playOnce(name, volume) {
      if (!running()) return;
      const buffer = bufferOf(UTF8ToString(name));
      if (!buffer) return;
      const gain = context.createGain();
      gain.gain.value = volume;
      gain.connect(context.destination);
      const node = context.createBufferSource();
      node.buffer = buffer;
      node.connect(gain);
      node.onended = () => gain.disconnect();
      node.start();
      ++oneShots;
    },
    setSource(id, name, state, volume, loop) {
      const clip = UTF8ToString(name);
      let s = sources.get(id);
      if (!s) {
        s = { clip, state: Stopped, volume, loop: !!loop, node: null, gain: null, startedAt: 0, offset: 0 };
        sources.set(id, s);
      }
      if (state === Stopped || clip !== s.clip) {
        silence(s);
        s.offset = 0;
      } else if (state === Paused && s.node) {
        s.offset = position(s);
        silence(s);
      }
      s.clip = clip;
      s.state = state;
      s.volume = volume;
      s.loop = !!loop;
      if (s.gain) s.gain.gain.value = volume;
      // Playing again while the same clip plays goes on where it is.
      sound(s);
    },
    removeSource(id) {
      const s = sources.get(id);
      if (!s) return;
      silence(s);
      if (s.gain) s.gain.disconnect();
      sources.delete(id);
    },
  };
})();
