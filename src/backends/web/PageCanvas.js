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
  let serials = 0;  // each image's own number, never reused as ids are
  const freeIds = [];
  let scratch = null, scratchCtx = null;  // glyph masks, measures
  const texts = new Map();  // key -> {id, w, h}; oldest first
  let textPixels = 0;
  const out = { w: 0, h: 0 };  // the size of the last image made
  let regularCodepoints = null;  // what the regular face can draw
  let mask = null;
  // redrawn: the share of the game area drawn in the last frame.
  const stats = { frames: 0, firstFrameMs: null, drawMs: [], rasterMs: [], redrawn: 0 };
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
    image.egSerial = ++serials;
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

  // The frame's drawing operations, reused from frame to frame.
  const kFill = 1, kPolygon = 2, kExact = 3, kScaled = 4;
  const kEdge = 2;  // pixels an edge's smoothing may reach beyond a box
  const ops = [];
  let opCount = 0;
  const area = { x: 0, y: 0, w: 0, h: 0, s: 1 };
  const damage = new EgDamage.Grid();
  const hash = new EgDamage.Hash();
  const uncuts = [];  // this frame's operations drawn whole or not at all
  let bars = true;  // the black round the game area is drawn again too
  let checking = null;
  const kCheckDetails = 4;  // frames that differ, reported in full

  function nextOp(kind) {
    if (opCount === ops.length) ops.push({ kind: 0, image: null, points: null });
    const op = ops[opCount++];
    op.kind = kind;
    return op;
  }
  // The last operation covers [x0, x1) × [y0, y1) of the area at most, and
  // hashes as `hash` says; outside the area it draws nothing. One whose
  // pixels a clip would change (`uncut`) is never drawn cut by a
  // rectangle (EgDamage.holding says why).
  function record(x0, y0, x1, y1, uncut) {
    const op = ops[opCount - 1];
    op.x0 = Math.max(0, Math.floor(x0)), op.y0 = Math.max(0, Math.floor(y0));
    op.x1 = Math.min(area.w, Math.ceil(x1)), op.y1 = Math.min(area.h, Math.ceil(y1));
    if (op.x0 >= op.x1 || op.y0 >= op.y1) {
      op.image = null;
      --opCount;
      return;
    }
    damage.add(op.x0, op.y0, op.x1, op.y1, hash);
    if (uncut) uncuts.push(op);
  }
  function redrawAll() {
    damage.whole = true;
    bars = true;
  }

  function opaqueBytes(rgba, count) {
    if (rgba % 4 === 0) {
      const words = new Uint32Array(HEAPU8.buffer, rgba, count);
      for (let i = 0; i < count; ++i)
        if (words[i] < 0xff000000) return false;
      return true;
    }
    for (let i = 3; i < count * 4; i += 4)
      if (HEAPU8[rgba + i] !== 255) return false;
    return true;
  }

  function paint(op) {
    ctx.globalAlpha = op.kind === kFill || op.kind === kPolygon ? 1 : op.alpha;
    if (op.kind === kFill) {
      ctx.fillStyle = op.style;
      ctx.fillRect(op.x, op.y, op.w, op.h);
      return;
    }
    if (op.kind === kPolygon) {
      const p = op.points;
      ctx.fillStyle = op.style;
      ctx.beginPath();
      ctx.moveTo(p[0], p[1]);
      for (let i = 2; i < p.length; i += 2) ctx.lineTo(p[i], p[i + 1]);
      ctx.closePath();
      ctx.fill();
      return;
    }
    if (op.additive) ctx.globalCompositeOperation = "lighter";
    if (op.kind === kExact) ctx.drawImage(op.image, op.x, op.y);
    else paintScaled(op);
    if (op.additive) ctx.globalCompositeOperation = "source-over";
  }
  // An opaque image copied at its size and whole pixels, fully opaque: its
  // tint multiplies what it left on the canvas, the same arithmetic as
  // tinting a copy first, without the copy.
  function tintInPlace(op) {
    const x = op.x, y = op.y, w = op.w, h = op.h;
    if (!op.image.egOpaque || op.alpha !== 1 || op.additive || op.angle !== 0 || op.flipX || op.flipY ||
        w !== op.sw || h !== op.sh || x !== Math.round(x) || y !== Math.round(y))
      return false;
    ctx.drawImage(op.image, op.sx, op.sy, w, h, x, y, w, h);
    ctx.globalCompositeOperation = "multiply";
    ctx.fillStyle = colour(op.r, op.g, op.b, 1);
    ctx.fillRect(x, y, w, h);
    ctx.globalCompositeOperation = "source-over";
    return true;
  }
  function paintScaled(op) {
    let image = op.image, sx = op.sx, sy = op.sy;
    const sw = op.sw, sh = op.sh, x = op.x, y = op.y, w = op.w, h = op.h;
    if (op.r !== 255 || op.g !== 255 || op.b !== 255) {
      if (tintInPlace(op)) return;
      // A canvas of its own: the scratch, drawn from and then changed,
      // would be copied whole by the canvas each time.
      const tinted = surface(sw, sh);
      const t = tinted.getContext("2d");
      t.drawImage(image, sx, sy, sw, sh, 0, 0, sw, sh);
      t.globalCompositeOperation = "multiply";
      t.fillStyle = colour(op.r, op.g, op.b, 1);
      t.fillRect(0, 0, sw, sh);
      t.globalCompositeOperation = "destination-in";
      t.drawImage(image, sx, sy, sw, sh, 0, 0, sw, sh);
      image = tinted;
      sx = 0;
      sy = 0;
    }
    if (op.angle === 0 && !op.flipX && !op.flipY) {
      ctx.drawImage(image, sx, sy, sw, sh, x, y, w, h);
      return;
    }
    ctx.save();
    ctx.translate(x + w / 2, y + h / 2);
    ctx.rotate(op.angle * Math.PI / 180);
    ctx.scale(op.flipX ? -1 : 1, op.flipY ? -1 : 1);
    ctx.drawImage(image, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
    ctx.restore();
  }
  // Each rectangle (of the area) clipped and drawn with the operations
  // that reach into it, in their order.
  function paintFrame(rects) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = "source-over";
    ctx.imageSmoothingEnabled = true;
    if (bars) {
      bars = false;
      if (area.w * area.s !== canvas.width || area.h * area.s !== canvas.height) {
        ctx.fillStyle = "#000";
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
    }
    const k = area.s;
    for (const r of rects) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(area.x + r.x * k, area.y + r.y * k, r.w * k, r.h * k);
      ctx.clip();
      ctx.translate(area.x, area.y);
      if (k !== 1) ctx.scale(k, k);
      const rx1 = r.x + r.w, ry1 = r.y + r.h;
      for (let i = 0; i < opCount; ++i) {
        const op = ops[i];
        if (op.x0 < rx1 && op.x1 > r.x && op.y0 < ry1 && op.y1 > r.y) paint(op);
      }
      ctx.restore();
    }
  }
  // The frame as drawn where it changed, against the frame drawn whole;
  // of the first frames that differ, where and with what.
  function checkFrame(rects) {
    const w = Math.round(area.w * area.s), h = Math.round(area.h * area.s);
    const partial = ctx.getImageData(area.x, area.y, w, h).data;
    paintFrame([{ x: 0, y: 0, w: area.w, h: area.h }]);
    const whole = ctx.getImageData(area.x, area.y, w, h).data;
    checking.frames++;
    if (stats.redrawn < 1) checking.partial++;
    let x0 = w, y0 = h, x1 = 0, y1 = 0, pixels = 0;  // in the canvas's pixels
    const samples = [];  // [x, y, drawn where it changed, drawn whole]
    for (let i = 0; i < whole.length; i += 4) {
      if (partial[i] === whole[i] && partial[i + 1] === whole[i + 1] && partial[i + 2] === whole[i + 2] &&
          partial[i + 3] === whole[i + 3])
        continue;
      const p = i >> 2, x = p % w, y = (p / w) | 0;
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x + 1), y1 = Math.max(y1, y + 1);
      if (pixels++ < 8) samples.push([x, y, Array.from(partial.subarray(i, i + 3)), Array.from(whole.subarray(i, i + 3))]);
    }
    if (!pixels) return;
    checking.differed++;
    if (checking.details.length >= kCheckDetails) return;
    const box = { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
    const touching = [];
    for (let i = 0; i < opCount && touching.length < 40; ++i) {
      const op = ops[i];
      if (op.x0 * area.s < x1 && op.x1 * area.s > x0 && op.y0 * area.s < y1 && op.y1 * area.s > y0)
        touching.push(describe(op, i));
    }
    const detail = { frame: checking.frames, pixels, box, samples, redrawn: rects.slice(), ops: touching };
    if (checking.images) {  // with a cell round the place
      const sx = Math.max(0, x0 - EgDamage.kCell), sy = Math.max(0, y0 - EgDamage.kCell);
      const shown = { x: sx, y: sy, w: Math.min(w, x1 + EgDamage.kCell) - sx, h: Math.min(h, y1 + EgDamage.kCell) - sy };
      detail.shown = shown;
      detail.partial = png(partial, w, shown);
      detail.whole = png(whole, w, shown);
    }
    checking.details.push(detail);
  }
  // An operation as the check reports it.
  function describe(op, index) {
    const d = { index, kind: ["", "fill", "polygon", "exact", "scaled"][op.kind], box: [op.x0, op.y0, op.x1, op.y1] };
    if (op.kind === kFill) Object.assign(d, { at: [op.x, op.y, op.w, op.h], style: op.style });
    else if (op.kind === kPolygon) Object.assign(d, { points: Array.from(op.points), style: op.style });
    else {
      Object.assign(d, { image: [op.image.width, op.image.height, op.image.egSerial], at: [op.x, op.y], alpha: op.alpha,
                         additive: op.additive });
      if (op.kind === kScaled)
        Object.assign(d, { part: [op.sx, op.sy, op.sw, op.sh], size: [op.w, op.h], angle: op.angle,
                           flip: [op.flipX, op.flipY], tint: [op.r, op.g, op.b] });
    }
    return d;
  }
  // A part of the area's pixels as a PNG's data URL.
  function png(pixels, width, box) {
    const c = surface(box.w, box.h), part = new ImageData(box.w, box.h);
    for (let y = 0; y < box.h; ++y) {
      const from = ((box.y + y) * width + box.x) * 4;
      part.data.set(pixels.subarray(from, from + box.w * 4), y * box.w * 4);
    }
    c.getContext("2d").putImageData(part, 0, 0);
    return c.toDataURL("image/png");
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
      // A context the browser lost and restored comes back blank; a page
      // shown again is drawn whole too, whatever the browser kept.
      canvas.addEventListener("contextrestored", redrawAll);
      document.addEventListener("visibilitychange", () => { if (!document.hidden) redrawAll(); });
      return ctx ? 1 : 0;
    },
    // The canvas's size in device pixels for its size on the page.
    fit() {
      const ratio = window.devicePixelRatio || 1;
      const rect = canvas.getBoundingClientRect();
      const w = Math.round(rect.width * ratio), h = Math.round(rect.height * ratio);
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;  // which clears it
        canvas.height = h;
        redrawAll();
      }
      out.w = w;
      out.h = h;
    },
    // Device pixels per CSS pixel, as the canvas is laid out now.
    scale() {
      const rect = canvas.getBoundingClientRect();
      return rect.width > 0 ? canvas.width / rect.width : 1;
    },

    // A frame in the game area at (x, y) of the canvas: what is drawn until
    // end() is recorded, and drawn at the end where it differs from the
    // last frame (the canvas keeps its pixels between frames). s: the game
    // drawn at its own size w x h, scaled (a replay's viewer).
    begin(x, y, w, h, s = 1) {
      if (x !== area.x || y !== area.y || w !== area.w || h !== area.h || s !== area.s) {
        area.x = x, area.y = y, area.w = w, area.h = h, area.s = s;
        redrawAll();
      }
      damage.begin(w, h);
      opCount = 0;
      uncuts.length = 0;
    },
    end() {
      const rects = EgDamage.holding(damage.rects(), uncuts);
      let redrawn = 0;
      for (const r of rects) redrawn += r.w * r.h;
      stats.redrawn = area.w * area.h > 0 ? redrawn / (area.w * area.h) : 0;
      if (rects.length) paintFrame(rects);
      if (checking) checkFrame(rects);
      for (let i = 0; i < opCount; ++i) ops[i].image = null;  // let dropped images go
    },
    // Reads a pixel back, so that a timing includes the raster.
    finishRaster() { ctx.getImageData(0, 0, 1, 1); },
    // The next frames are drawn whole.
    redrawAll,
    // From now on each frame, after it is drawn where it changed, is drawn
    // whole again and compared; the counts of frames and of those that
    // differed are in the result, and of the first that differed the
    // place, a few of its pixels both ways, the rectangles drawn and the
    // operations there (with `images`, the place both ways as PNG data
    // URLs). For the browser test.
    checkRedraws(images) {
      checking = { frames: 0, differed: 0, partial: 0, details: [], images: !!images };
      return checking;
    },
    stopChecking() { checking = null; },

    fillRects(rects, count, r, g, b, a) {
      const style = colour(r, g, b, a / 255);
      for (let i = 0; i < count; ++i) {
        const at = (rects >> 2) + i * 4;
        const op = nextOp(kFill);
        op.x = HEAP32[at], op.y = HEAP32[at + 1], op.w = HEAP32[at + 2], op.h = HEAP32[at + 3];
        op.style = style;
        hash.reset().int(kFill).int(op.x).int(op.y).int(op.w).int(op.h).int(r).int(g).int(b).int(a);
        record(op.x, op.y, op.x + op.w, op.y + op.h);
      }
    },
    fillPolygon(points, count, r, g, b, a) {
      const op = nextOp(kPolygon);
      op.style = colour(r, g, b, a / 255);
      op.points = HEAPF32.slice(points >> 2, (points >> 2) + 2 * count);
      hash.reset().int(kPolygon).int(r).int(g).int(b).int(a);
      let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
      for (let i = 0; i < 2 * count; i += 2) {
        const px = op.points[i], py = op.points[i + 1];
        hash.num(px).num(py);
        x0 = Math.min(x0, px), x1 = Math.max(x1, px), y0 = Math.min(y0, py), y1 = Math.max(y1, py);
      }
      record(x0 - kEdge, y0 - kEdge, x1 + kEdge, y1 + kEdge, true);
    },

    // An image from straight-alpha RGBA bytes; its id. An opaque one is
    // kept in a canvas without alpha, which the canvas copies as it is
    // rather than blending it.
    makeImage(rgba, w, h) {
      const image = surface(w, h);
      const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
      image.egOpaque = opaqueBytes(rgba, w * h);
      image.getContext("2d", { alpha: !image.egOpaque }).putImageData(pixels, 0, 0);
      out.w = w;
      out.h = h;
      return keep(image);
    },
    dropImage: drop,

    // An image at whole pixels and its own size: the fast path.
    drawExact(id, x, y, alpha, additive) {
      const image = images[id];
      if (!image) return;
      const op = nextOp(kExact);
      op.image = image, op.x = x, op.y = y, op.alpha = alpha, op.additive = additive;
      hash.reset().int(kExact).int(image.egSerial).int(x).int(y).num(alpha).int(additive);
      record(x, y, x + image.width, y + image.height);
    },
    // Part of an image (all of it when sw is 0) into a box, turned by `angle`
    // degrees about the box's centre and mirrored, its colours multiplied
    // by r, g, b unless they are all 255.
    draw(id, sx, sy, sw, sh, x, y, w, h, angle, flipX, flipY, alpha, r, g, b, additive) {
      const image = images[id];
      if (!image) return;
      if (sw <= 0 || sh <= 0) { sx = 0; sy = 0; sw = image.width; sh = image.height; }
      const op = nextOp(kScaled);
      op.image = image, op.sx = sx, op.sy = sy, op.sw = sw, op.sh = sh;
      op.x = x, op.y = y, op.w = w, op.h = h, op.angle = angle, op.flipX = flipX, op.flipY = flipY;
      op.alpha = alpha, op.r = r, op.g = g, op.b = b, op.additive = additive;
      hash.reset().int(kScaled).int(image.egSerial).int(sx).int(sy).int(sw).int(sh).num(x).num(y).num(w).num(h)
          .num(angle).int(flipX).int(flipY).num(alpha).int(r).int(g).int(b).int(additive);
      // A turned box's bounds, about its centre.
      const turn = angle * Math.PI / 180, cos = Math.abs(Math.cos(turn)), sin = Math.abs(Math.sin(turn));
      const hw = (w * cos + h * sin) / 2 + kEdge, hh = (w * sin + h * cos) / 2 + kEdge;
      const cx = x + w / 2, cy = y + h / 2;
      // Only a copy at its own size, upright, at whole pixels is cut alike.
      const copied = angle === 0 && !flipX && !flipY && w === sw && h === sh && x === Math.round(x) && y === Math.round(y);
      record(cx - hw, cy - hh, cx + hw, cy + hh, !copied);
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
