// The canvas side of the browser backend (backends/web/PageCanvas.cpp calls it):
// the page's canvas, images made once from the game's art, text made once
// per label, and the glyph masks the art is built from. Bundled into the
// game's script ahead of it.
var EgCanvas = (function () {
  "use strict";
  // A family name of our own, so the page never draws with a system copy.
  const kFamily = "EG DejaVu Sans";
  const kFonts = [{ url: "fonts/DejaVuSans.ttf", weight: "normal" },
                  { url: "fonts/DejaVuSans-Bold.ttf", weight: "bold" }];
  const kMaxTexts = 768;
  const kMaxTextPixels = 6 * 1024 * 1024;

  let canvas = null, ctx = null;
  const images = [null];  // by id; 0 is no image
  const freeIds = [];
  let scratch = null, scratchCtx = null;  // tints not baked yet, glyph masks
  const texts = new Map();  // key -> {id, w, h}; oldest first
  let textPixels = 0;
  const out = { w: 0, h: 0 };  // the size of the last image made
  let regularCodepoints = null;  // what the regular face can draw
  let mask = null;
  const stats = { frames: 0, firstFrameMs: null, drawMs: [], rasterMs: [] };
  // The faces are fetched as soon as the script runs, beside the game's
  // wasm rather than after it; a failure is handled when they are loaded.
  const fontBytes = kFonts.map(f => fetch(f.url).then(response => {
    if (!response.ok) throw new Error(f.url + ": " + response.status);
    return response.arrayBuffer();
  }));
  fontBytes.forEach(p => p.catch(() => {}));

  function fontCss(px, bold) { return (bold ? "bold " : "") + px + "px \"" + kFamily + "\""; }
  function colour(r, g, b, a) { return "rgba(" + r + "," + g + "," + b + "," + a + ")"; }
  function keep(image) {
    const id = freeIds.length ? freeIds.pop() : images.length;
    images[id] = image;
    return id;
  }
  function drop(id) {
    if (id <= 0 || !images[id]) return;
    images[id] = null;
    freeIds.push(id);
  }
  function surface(w, h) {
    const c = document.createElement("canvas");
    c.width = Math.max(1, w);
    c.height = Math.max(1, h);
    return c;
  }
  function scratchOf(w, h) {
    if (!scratch) {
      scratch = surface(w, h);
      scratchCtx = scratch.getContext("2d", { willReadFrequently: true });
    }
    if (scratch.width < w || scratch.height < h) {
      scratch.width = Math.max(scratch.width, w);
      scratch.height = Math.max(scratch.height, h);
    }
    scratchCtx.setTransform(1, 0, 0, 1, 0, 0);
    scratchCtx.globalCompositeOperation = "source-over";
    scratchCtx.globalAlpha = 1;
    scratchCtx.clearRect(0, 0, w, h);
    return scratchCtx;
  }

  // The characters of a TrueType font's Unicode cmap (formats 4 and 12), to
  // tell a glyph the font lacks from one the browser would take elsewhere.
  function codepointsOf(buffer) {
    const v = new DataView(buffer);
    const tables = v.getUint16(4);
    let cmap = -1;
    for (let i = 0; i < tables; ++i) {
      const at = 12 + i * 16;
      if (String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2), v.getUint8(at + 3)) === "cmap")
        cmap = v.getUint32(at + 8);
    }
    const found = new Set();
    if (cmap < 0) return found;
    const count = v.getUint16(cmap + 2);
    for (let i = 0; i < count; ++i) {
      const platform = v.getUint16(cmap + 4 + i * 8), encoding = v.getUint16(cmap + 6 + i * 8);
      if (platform !== 3 && platform !== 0) continue;
      const at = cmap + v.getUint32(cmap + 8 + i * 8);
      const format = v.getUint16(at);
      if (format === 4 && encoding !== 0) {
        const segments = v.getUint16(at + 6) / 2;
        const ends = at + 14, starts = ends + segments * 2 + 2;
        for (let s = 0; s < segments; ++s) {
          const end = v.getUint16(ends + s * 2), start = v.getUint16(starts + s * 2);
          for (let c = start; c <= end && c !== 0xffff; ++c) found.add(c);
        }
      } else if (format === 12) {
        const groups = v.getUint32(at + 12);
        for (let g = 0; g < groups; ++g) {
          const start = v.getUint32(at + 16 + g * 12), end = v.getUint32(at + 20 + g * 12);
          for (let c = start; c <= end; ++c) found.add(c);
        }
      }
    }
    return found;
  }

  // Lines of a label as SDL_ttf wraps them: at line breaks, then at spaces
  // once a line would be wider than `wrap` (0: no width limit).
  function lines(context, text, wrap) {
    const result = [];
    for (const paragraph of text.split("\n")) {
      if (wrap <= 0) { result.push(paragraph); continue; }
      let line = "";
      for (const word of paragraph.split(" ")) {
        const tried = line ? line + " " + word : word;
        if (line && context.measureText(tried).width > wrap) {
          result.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      result.push(line);
    }
    return result;
  }

  function makeText(text, px, bold, wrap, align, rim, r, g, b) {
    const measure = scratchOf(1, 1);
    measure.font = fontCss(px, bold);
    const metrics = measure.measureText("Hg");
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent), lineHeight = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    const rows = lines(measure, text, wrap);
    const widths = rows.map(l => Math.ceil(measure.measureText(l).width));
    const w = Math.max(1, ...widths) + 2 * rim, h = lineHeight * rows.length + 2 * rim;
    const image = surface(w, h);
    const c = image.getContext("2d");
    c.font = fontCss(px, bold);
    c.textBaseline = "alphabetic";
    c.lineJoin = "round";
    const xOf = i => rim + (align === 0 ? 0 : align === 2 ? w - 2 * rim - widths[i] : (w - 2 * rim - widths[i]) / 2);
    if (rim > 0) {  // the rim under the letters, as SDL_ttf's outline
      c.strokeStyle = "#000";
      c.lineWidth = 2 * rim;
      rows.forEach((l, i) => c.strokeText(l, xOf(i), rim + ascent + i * lineHeight));
    }
    c.fillStyle = colour(r, g, b, 1);
    rows.forEach((l, i) => c.fillText(l, xOf(i), rim + ascent + i * lineHeight));
    return { id: keep(image), w, h };
  }

  function trimTexts() {
    // The oldest first; the newest stays. (No destructuring: Emscripten's
    // script optimiser of Debian 12 cannot read it in a loop.)
    for (const key of texts.keys()) {
      if (texts.size <= 1 || (texts.size <= kMaxTexts && textPixels <= kMaxTextPixels)) break;
      const t = texts.get(key);
      texts.delete(key);
      textPixels -= t.w * t.h;
      drop(t.id);
    }
  }

  function onSurface(x, y, w, h) {
    return x + w > 0 && y + h > 0 && x < canvas.width && y < canvas.height;
  }

  return {
    stats,
    out,

    // Registers the two faces before the game starts.
    loadFonts(whenDone, whenFailed) {
      Promise.all(kFonts.map((f, i) => fontBytes[i].then(bytes => {
        if (f.weight === "normal") regularCodepoints = codepointsOf(bytes);
        const face = new FontFace(kFamily, bytes, { weight: f.weight });
        document.fonts.add(face);
        return face.load();
      }))).then(whenDone, whenFailed);
    },

    open(selector) {
      canvas = document.querySelector(selector);
      if (!canvas) return 0;
      ctx = canvas.getContext("2d", { alpha: false });
      return ctx ? 1 : 0;
    },
    // The canvas's size in device pixels for its size on the page.
    fit() {
      const ratio = window.devicePixelRatio || 1;
      const rect = canvas.getBoundingClientRect();
      const w = Math.round(rect.width * ratio), h = Math.round(rect.height * ratio);
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      out.w = w;
      out.h = h;
    },
    // Device pixels per CSS pixel, as the canvas is laid out now.
    scale() {
      const rect = canvas.getBoundingClientRect();
      return rect.width > 0 ? canvas.width / rect.width : 1;
    },

    // s: the game drawn at its own size, scaled (a replay's viewer).
    begin(x, y, w, h, s = 1) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = "source-over";
      ctx.imageSmoothingEnabled = true;
      ctx.save();
      if (w * s !== canvas.width || h * s !== canvas.height) {  // black bars round the game
        ctx.fillStyle = "#000";
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      ctx.beginPath();
      ctx.rect(x, y, w * s, h * s);
      ctx.clip();
      ctx.translate(x, y);
      if (s !== 1) ctx.scale(s, s);
    },
    end() { ctx.restore(); },
    // Reads a pixel back, so that a timing includes the raster.
    finishRaster() { ctx.getImageData(0, 0, 1, 1); },

    fillRects(rects, count, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = colour(r, g, b, a / 255);
      for (let i = 0; i < count; ++i) {
        const at = (rects >> 2) + i * 4;
        ctx.fillRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
      }
    },
    fillPolygon(points, count, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = colour(r, g, b, a / 255);
      ctx.beginPath();
      const at = points >> 2;
      ctx.moveTo(HEAPF32[at], HEAPF32[at + 1]);
      for (let i = 1; i < count; ++i) ctx.lineTo(HEAPF32[at + 2 * i], HEAPF32[at + 2 * i + 1]);
      ctx.closePath();
      ctx.fill();
    },

    // An image from straight-alpha RGBA bytes; its id.
    makeImage(rgba, w, h) {
      const image = surface(w, h);
      image.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
      out.w = w;
      out.h = h;
      return keep(image);
    },
    dropImage: drop,

    // An image at whole pixels and its own size: the fast path.
    drawExact(id, x, y, alpha, additive) {
      const image = images[id];
      if (!image || !onSurface(x, y, image.width, image.height)) return;
      ctx.globalAlpha = alpha;
      if (additive) ctx.globalCompositeOperation = "lighter";
      ctx.drawImage(image, x, y);
      if (additive) ctx.globalCompositeOperation = "source-over";
    },
    // Part of an image (all of it when sw is 0) into a box, turned by `angle`
    // degrees about the box's centre and mirrored, its colours multiplied
    // by r, g, b unless they are all 255.
    draw(id, sx, sy, sw, sh, x, y, w, h, angle, flipX, flipY, alpha, r, g, b, additive) {
      let image = images[id];
      if (!image) return;
      if (sw <= 0 || sh <= 0) { sx = 0; sy = 0; sw = image.width; sh = image.height; }
      if (r !== 255 || g !== 255 || b !== 255) {
        const t = scratchOf(sw, sh);
        t.drawImage(image, sx, sy, sw, sh, 0, 0, sw, sh);
        t.globalCompositeOperation = "multiply";
        t.fillStyle = colour(r, g, b, 1);
        t.fillRect(0, 0, sw, sh);
        t.globalCompositeOperation = "destination-in";
        t.drawImage(image, sx, sy, sw, sh, 0, 0, sw, sh);
        image = scratch;
        sx = 0;
        sy = 0;
      }
      ctx.globalAlpha = alpha;
      if (additive) ctx.globalCompositeOperation = "lighter";
      if (angle === 0 && !flipX && !flipY) {
        ctx.drawImage(image, sx, sy, sw, sh, x, y, w, h);
      } else {
        ctx.save();
        ctx.translate(x + w / 2, y + h / 2);
        ctx.rotate(angle * Math.PI / 180);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        ctx.drawImage(image, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
        ctx.restore();
      }
      if (additive) ctx.globalCompositeOperation = "source-over";
    },

    // The image of a label, made on first use and kept; its size in `out`.
    text(utf8, px, bold, wrap, align, rim, r, g, b) {
      const text = UTF8ToString(utf8);
      const key = text + "\x1f" + px + (bold ? "b" : "r") + wrap + "/" + align + "/" + rim + "/" + r + "," + g + "," + b;
      let t = texts.get(key);
      if (t) {
        texts.delete(key);  // to the newest end
      } else {
        t = makeText(text, px, bold, wrap, align, rim, r, g, b);
        textPixels += t.w * t.h;
      }
      texts.set(key, t);
      trimTexts();
      out.w = t.w;
      out.h = t.h;
      return t.id;
    },
    textCount() { return texts.size; },
    // Line height over the font size.
    lineHeightRatio() {
      const measure = scratchOf(1, 1);
      measure.font = fontCss(100, false);
      const m = measure.measureText("Hg");
      return (Math.ceil(m.fontBoundingBoxAscent) + Math.ceil(m.fontBoundingBoxDescent)) / 100;
    },

    hasGlyph(codepoint) { return regularCodepoints === null || regularCodepoints.has(codepoint) ? 1 : 0; },
    // The coverage of a line of text as the font draws it, margins and all:
    // its size goes to `out`, its bytes to copyMask.
    rasterize(utf8, px, bold) {
      const text = UTF8ToString(utf8);
      const measure = scratchOf(1, 1);
      measure.font = fontCss(px, bold);
      const m = measure.measureText(text);
      const ascent = Math.ceil(m.fontBoundingBoxAscent);
      const left = Math.max(0, Math.ceil(m.actualBoundingBoxLeft));
      const w = Math.max(1, left + Math.ceil(Math.max(m.width, m.actualBoundingBoxRight)));
      const h = ascent + Math.ceil(m.fontBoundingBoxDescent);
      const c = scratchOf(w, h);
      c.font = fontCss(px, bold);
      c.fillStyle = "#fff";
      c.fillText(text, left, ascent);
      mask = c.getImageData(0, 0, w, h).data;
      out.w = w;
      out.h = h;
    },
    copyMask(bytes) {
      for (let i = 0, n = mask.length / 4; i < n; ++i) HEAPU8[bytes + i] = mask[i * 4 + 3];
      mask = null;
    },

    frameDrawn(drawMs, rasterMs) {
      stats.frames++;
      stats.drawMs.push(drawMs);
      if (rasterMs >= 0) stats.rasterMs.push(rasterMs);
      if (stats.drawMs.length > 600) stats.drawMs.shift();
      if (stats.rasterMs.length > 600) stats.rasterMs.shift();
      if (stats.frames === 1) {
        stats.firstFrameMs = performance.now();  // since the page started loading
        performance.mark("eg-first-frame");  // for the audit's user timings
        if (Module.onFirstFrame) Module.onFirstFrame(stats.firstFrameMs);
      }
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency("eg-fonts");
  EgCanvas.loadFonts(() => removeRunDependency("eg-fonts"), error => {
    // The game draws without text rather than not at all.
    console.warn("The game's fonts did not load: " + error);
    removeRunDependency("eg-fonts");
  });
});
