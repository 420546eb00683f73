/*
 * Checks the pixel drawing against a plain model worked out one pixel at a time. An image first
 * cuts its rows into opaque and blended runs, and a canvas then draws images, fills and solid
 * blends into a buffer the test owns, held to a clip rectangle. The expected pixels come from
 * PixelCanvas::Over, so the tests prove that the row and rectangle paths agree with that one
 * blend, not that the blend itself is right. The last test instead holds two drawing paths against
 * each other.
 */
#include "image/PixelCanvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "image/CompositeImage.h"

namespace eg {
namespace {

// Alpha is the top byte: 0 for kClear, 255 for kSolid and 128 for kSoft, one for each way a pixel
// can be treated.
constexpr uint32_t kClear = 0x00000000, kSolid = 0xff336699, kSoft = 0x80ffffff;

// One row of pixels and the runs it must be cut into; a run's x and length count pixels from the
// row's left end.
struct RowCase {
  std::string name;
  std::vector<uint32_t> row;
  std::vector<CompositeImage::Run> runs;
};

using Kind = CompositeImage::RunKind;

// Length decides as well as alpha. Twelve solid pixels between soft edges become a run of their
// own, but three are blended with their edges as one run of 2 + 3 + 2 = 7. In the last case the
// inner gap of three clear pixels is kept, giving 4 + 3 + 4 = 11 from x = 3, while the equally
// short margin before it is dropped.
TEST(CompositeImage, RowsAreCutIntoOpaqueAndBlendedRunsLeavingOutClearOnes) {
  auto repeat = [](uint32_t p, int n) { return std::vector<uint32_t>(size_t(n), p); };
  auto join = [](std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const RowCase cases[] = {
      {"all clear", repeat(kClear, 20), {}},
      {"all opaque", repeat(kSolid, 20), {{0, 20, Kind::Opaque}}},
      {"clear margins round a soft edge and a body",
       join({repeat(kClear, 10), repeat(kSoft, 2), repeat(kSolid, 12), repeat(kSoft, 2), repeat(kClear, 10)}),
       {{10, 2, Kind::Blended}, {12, 12, Kind::Opaque}, {24, 2, Kind::Blended}}},
      {"a short body blends with its edges",
       join({repeat(kClear, 10), repeat(kSoft, 2), repeat(kSolid, 3), repeat(kSoft, 2), repeat(kClear, 10)}),
       {{10, 7, Kind::Blended}}},
      {"a short gap inside blends, a short margin is left out",
       join({repeat(kClear, 3), repeat(kSoft, 4), repeat(kClear, 3), repeat(kSoft, 4)}), {{3, 11, Kind::Blended}}},
  };
  for (const RowCase& c : cases) {
    const CompositeImage image(c.row, int(c.row.size()), 1);
    const std::vector<CompositeImage::Run> runs(image.RunsBegin(0), image.RunsEnd(0));
    // Stops the test on a wrong count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].x, c.runs[i].x) << c.name << " run " << i;
      EXPECT_EQ(runs[i].length, c.runs[i].length) << c.name << " run " << i;
      EXPECT_EQ(runs[i].kind, c.runs[i].kind) << c.name << " run " << i;
    }
  }
}

TEST(PixelCanvas, BlendingARowOfAnyLengthIsThePixelByPixelBlend) {
  // A fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Lengths from 1 to 13 cover rows that do not divide evenly into groups of 2, 4 or 8, should a
  // row be blended several pixels at a time.
  for (int n = 1; n <= 13; ++n) {
    std::vector<uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      src[size_t(i)] = random();
      dst[size_t(i)] = random();
    }
    // Odd lengths start with alpha 255 and even ones with alpha 0, values that random pixels would
    // seldom hit.
    src[0] = (src[0] & 0xffffff) | (n % 2 ? 0xff000000 : 0);  // the two copied alphas too
    // Must be worked out before Blend, which writes its result over dst.
    std::vector<uint32_t> expected(dst);
    for (int i = 0; i < n; ++i) expected[size_t(i)] = PixelCanvas::Over(src[size_t(i)], dst[size_t(i)]);
    PixelCanvas::Blend(src.data(), dst.data(), n);
    EXPECT_EQ(dst, expected) << n << " pixels";
  }
}

TEST(PixelCanvas, DrawsOnlyInsideItsClipAndLeavesClearPixelsAlone) {
  constexpr int w = 12, h = 10;
  constexpr uint32_t kUnder = 0xff102030;
  std::vector<uint32_t> art(5 * 4, kSolid);
  art[0] = kClear;      // a clear corner
  art[1 * 5 + 2] = kSoft;  // and a soft pixel
  const CompositeImage image(art, 5, 4);
  std::vector<uint32_t> px(size_t(w * h), kUnder);
  PixelCanvas canvas(px.data(), w, {2, 2, 8, 6});
  // The picture covers x 1 to 5 and y 1 to 4, the clip x 2 to 9 and y 2 to 7. The clear corner at
  // (1,1) is therefore cut off here, while the soft pixel lands at (3,2) and is blended.
  canvas.Draw(image, 1, 1);  // up and left of the clip: its first row and column are cut
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inArt = x >= 1 && x < 6 && y >= 1 && y < 5, inClip = x >= 2 && x < 10 && y >= 2 && y < 8;
      // Outside the picture the index would leave the art, so kClear stands in and is then
      // ignored.
      const uint32_t a = inArt ? art[size_t((y - 1) * 5 + (x - 1))] : kClear;
      const uint32_t expected = inArt && inClip ? PixelCanvas::Over(a, kUnder) : kUnder;
      EXPECT_EQ(px[size_t(y * w + x)], expected) << x << "," << y;
    }
  // Only the upper left 2 × 2 of the picture, as a tile's last part is.
  std::vector<uint32_t> px2(size_t(w * h), kUnder);
  // Here the clear corner is inside the clip, at (4,4), and the soft pixel in column 2 falls
  // outside the 2 × 2 part.
  PixelCanvas(px2.data(), w, {0, 0, w, h}).Draw(image, 4, 4, 2, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool in = x >= 4 && x < 6 && y >= 4 && y < 6;
      EXPECT_EQ(px2[size_t(y * w + x)], in ? PixelCanvas::Over(art[size_t((y - 4) * 5 + (x - 4))], kUnder) : kUnder);
    }
}

TEST(PixelCanvas, FillsTheClippedRectangleOnly) {
  constexpr int w = 9, h = 7;
  std::vector<uint32_t> px(size_t(w * h), 0);
  // Rectangles are x, y, width, height. The fill spans x -3 to 4 and y 2 to 10, the clip x 1 to 6
  // and y 1 to 5, which leaves x 1 to 4 and y 2 to 5.
  PixelCanvas(px.data(), w, {1, 1, 6, 5}).Fill({-3, 2, 8, 9}, kSolid);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(px[size_t(y * w + x)], x >= 1 && x < 5 && y >= 2 && y < 6 ? kSolid : 0u) << x << "," << y;
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

// A rectangle blended with one pixel is, to the bit, a picture of that
// pixel blended over it, tinted or not, opaque, see-through or clear.
TEST(PixelCanvas, ABlendedFillIsThePictureOfItsPixelCopiedOver) {
  std::mt19937 random(11);
  std::vector<uint32_t> under(37 * 9);
  for (uint32_t& p : under) p = random();
  // Alphas 0 and 255 and their neighbours 1 and 254, where rounding or a shortcut would first
  // show, with two values between.
  const std::vector<uint32_t> pixels = {0x00ffffff, 0xb8050509, 0x80ff8040,
                                        0xff336699, 0x01ffffff, 0xfe102030};
  // In turn: no change, alpha alone, colour alone, and both together.
  const std::vector<Rgba8> tints = {
      {255, 255, 255, 255}, {255, 255, 255, 128}, {200, 90, 30, 255}, {10, 250, 120, 77}};
  for (const uint32_t pixel : pixels)
    for (const Rgba8 tint : tints) {
      std::vector<uint32_t> solid = under, copied = under;
      // The rectangle leaves two columns free on either side and one row above and below, so
      // comparing whole buffers also catches a write outside it.
      PixelCanvas(solid.data(), 37, {0, 0, 37, 9}).BlendSolid({2, 1, 33, 7}, pixel, tint);
      const CompositeImage picture(std::vector<uint32_t>(33 * 7, pixel), 33, 7);
      PixelCanvas(copied.data(), 37, {0, 0, 37, 9}).Draw(picture, 2, 1, tint);
      EXPECT_EQ(solid, copied) << std::hex << pixel << " tint " << int(tint.r) << ","
                               << int(tint.a);
    }
}

}  // namespace
}  // namespace eg
