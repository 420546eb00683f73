// Where a frame differs from the last one (PageCanvas.js draws only
// there): the game area is cut into square cells, and each cell keeps a
// hash of the drawing operations that touch it, in their order. A cell
// whose hash changed is redrawn whole. Two 32-bit lanes, so that a change
// that hashes the same is out of practical reach. Bundled into the game's
// script ahead of PageCanvas.js.
var EgDamage = (function () {
  "use strict";
  const kCell = 64;  // pixels; a tile of the board touches about nine
  // Above this share of dirty cells one rectangle of the whole area is
  // cheaper than many.
  const kWholeShare = 0.5;
  // Cells of area two rectangles may add when they are joined.
  const kJoinSlack = 4;

  const bits = new Float32Array(1);
  const bitsInt = new Int32Array(bits.buffer);

  // An operation's hash, built up from its numbers.
  function Hash() {
    this.a = 0x1b873593;
    this.b = 0x68e31da4;
  }
  Hash.prototype.reset = function () {
    this.a = 0x1b873593;
    this.b = 0x68e31da4;
    return this;
  };
  Hash.prototype.int = function (v) {
    let a = Math.imul(this.a ^ v, 0xcc9e2d51);
    let b = Math.imul(this.b ^ v, 0x85ebca6b);
    this.a = (a << 15) | (a >>> 17);
    this.b = (b << 13) | (b >>> 19);
    return this;
  };
  // The game's numbers arrive as 32-bit floats, so their bits say all.
  Hash.prototype.num = function (v) {
    bits[0] = v;
    return this.int(bitsInt[0]);
  };

  function Grid() {
    this.width = 0;  // the area, in pixels
    this.height = 0;
    this.columns = 0;
    this.rows = 0;
    this.a = new Int32Array(0);  // this frame's cell hashes
    this.b = new Int32Array(0);
    this.lastA = new Int32Array(0);  // the last frame's
    this.lastB = new Int32Array(0);
    this.whole = true;  // redraw every cell: nothing drawn is known
    this.dirtyCells = 0;
  }

  // A new frame of an area of w × h pixels; another size than the last
  // redraws it whole.
  Grid.prototype.begin = function (w, h) {
    if (w !== this.width || h !== this.height) {
      this.width = w;
      this.height = h;
      this.columns = Math.ceil(w / kCell);
      this.rows = Math.ceil(h / kCell);
      const n = this.columns * this.rows;
      this.a = new Int32Array(n);
      this.b = new Int32Array(n);
      this.lastA = new Int32Array(n);
      this.lastB = new Int32Array(n);
      this.whole = true;
    }
    const swapA = this.lastA, swapB = this.lastB;
    this.lastA = this.a;
    this.lastB = this.b;
    this.a = swapA.fill(0);
    this.b = swapB.fill(0);
  };

  // An operation whose pixels lie inside [x0, x1) × [y0, y1) of the area
  // (whole pixels, already inside it), with its hash.
  Grid.prototype.add = function (x0, y0, x1, y1, hash) {
    const c0 = (x0 / kCell) | 0, c1 = ((x1 - 1) / kCell) | 0;
    const r0 = (y0 / kCell) | 0, r1 = ((y1 - 1) / kCell) | 0;
    const ha = hash.a, hb = hash.b;
    for (let r = r0; r <= r1; ++r) {
      for (let i = r * this.columns + c0, end = r * this.columns + c1; i <= end; ++i) {
        const a = this.a[i], b = this.b[i];
        this.a[i] = Math.imul(((a << 5) | (a >>> 27)) ^ ha, 0x9e3779b1) + 0x632be5ab;
        this.b[i] = Math.imul(((b << 7) | (b >>> 25)) ^ hb, 0x7feb352d) + 0x2c1b3c6d;
      }
    }
  };

  // The rectangles to redraw, in pixels of the area, each {x, y, w, h}:
  // the dirty cells in row runs, a run joined to the one above it when
  // both span the same columns.
  Grid.prototype.changed = function (i) { return this.a[i] !== this.lastA[i] || this.b[i] !== this.lastB[i]; };

  // The rectangles to redraw, in pixels of the area, each {x, y, w, h}:
  // the dirty cells in row runs, a run joined to the one above it when
  // both span the same columns.
  Grid.prototype.rects = function () {
    const n = this.columns * this.rows;
    let dirty = 0;
    if (!this.whole) {
      for (let i = 0; i < n; ++i)
        if (this.changed(i)) ++dirty;
    }
    if (this.whole || dirty > n * kWholeShare) {
      this.whole = false;
      this.dirtyCells = n;
      return [{ x: 0, y: 0, w: this.width, h: this.height }];
    }
    this.dirtyCells = dirty;
    const result = [];
    if (dirty === 0) return result;
    let open = [];  // the runs of the row above: {c0, c1, rect}
    for (let r = 0; r < this.rows; ++r) {
      const row = [];
      const first = r * this.columns;
      for (let c = 0; c < this.columns; ++c) {
        if (!this.changed(first + c)) continue;
        const c0 = c;
        while (c + 1 < this.columns && this.changed(first + c + 1)) ++c;
        const c1 = c;
        const y1 = Math.min(this.height, (r + 1) * kCell);
        const above = open.find(o => o.c0 === c0 && o.c1 === c1);
        if (above) {
          above.rect.h = y1 - above.rect.y;
          row.push(above);
          continue;
        }
        const x0 = c0 * kCell, x1 = Math.min(this.width, (c1 + 1) * kCell);
        const rect = { x: x0, y: r * kCell, w: x1 - x0, h: y1 - r * kCell };
        result.push(rect);
        row.push({ c0: c0, c1: c1, rect: rect });
      }
      open = row;
    }
    return joined(result);
  };

  // Rectangles near each other drawn as one: an operation across two is
  // drawn once, not twice, for a few more pixels. What overlaps is joined
  // too, since a pixel must be drawn once a frame.
  function joined(rects) {
    const slack = kJoinSlack * kCell * kCell;
    for (let again = true; again;) {
      again = false;
      for (let i = 0; i < rects.length && !again; ++i) {
        for (let j = i + 1; j < rects.length; ++j) {
          const a = rects[i], b = rects[j];
          const x0 = Math.min(a.x, b.x), y0 = Math.min(a.y, b.y);
          const x1 = Math.max(a.x + a.w, b.x + b.w), y1 = Math.max(a.y + a.h, b.y + b.h);
          const overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
          if (!overlap && (x1 - x0) * (y1 - y0) > a.w * a.h + b.w * b.h + slack) continue;
          rects[i] = { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
          rects.splice(j, 1);
          again = true;
          break;
        }
      }
    }
    return rects;
  }

  // The rectangles widened until each holds the whole of every box it
  // reaches (each {x0, y0, x1, y1}), joined where they come to overlap:
  // the boxes of operations whose pixels a clip would change, drawn whole
  // or not at all. The canvas chops a path's edges (a polygon's, a turned
  // image's) where a clip cuts them, and steps through a scaled image from
  // where each of its rows starts, the clip's edge when one cuts it: a
  // unit off here and there either way.
  function holding(rects, boxes) {
    for (let grown = boxes.length > 0; grown;) {
      grown = false;
      for (const r of rects) {
        for (const b of boxes) {
          const rx1 = r.x + r.w, ry1 = r.y + r.h;
          if (b.x0 >= rx1 || b.x1 <= r.x || b.y0 >= ry1 || b.y1 <= r.y) continue;
          if (b.x0 >= r.x && b.x1 <= rx1 && b.y0 >= r.y && b.y1 <= ry1) continue;
          const x0 = Math.min(r.x, b.x0), y0 = Math.min(r.y, b.y0);
          r.w = Math.max(rx1, b.x1) - x0, r.h = Math.max(ry1, b.y1) - y0;
          r.x = x0, r.y = y0;
          grown = true;
        }
      }
      if (grown) rects = joined(rects);
    }
    return rects;
  }

  return { Hash: Hash, Grid: Grid, holding: holding, kCell: kCell };
})();
