/*
 * Condenses the engine's state into one 64-bit number by which two runs can be compared. Scene,
 * clocks and random state go in first, then scores, pieces and collectables if a scene is active.
 * The order and width of the added values shape the result, so changing either alters the
 * fingerprint of an unchanged state.
 */
#include "app/ReplayFingerprint.h"

#include <string_view>

#include "board/ChessPiece.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "engine/Engine.h"
#include "engine/ReplayBits.h"

namespace eg {

namespace {

class Hash {
 public:
  void Add(uint64_t v) {
    // FNV-1a over the eight bytes, lowest first, so the machine's byte order does not matter.
    for (int i = 0; i < 8; ++i) h_ = (h_ ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
  }
  void Add(double v) { Add(ReplayBits::BitCopy<uint64_t>(v)); }
  void Add(float v) { Add(uint64_t(ReplayBits::BitCopy<uint32_t>(v))); }
  // Going through uint32_t avoids sign extension: -1 is added as 0xffffffff.
  void Add(int32_t v) { Add(uint64_t(uint32_t(v))); }
  void Add(std::string_view text) {
    for (unsigned char c : text) h_ = (h_ ^ c) * 1099511628211ull;
    // The length keeps neighbouring texts apart: "ab" then "c" differs from "a" then "bc".
    Add(uint64_t(text.size()));
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t ReplayFingerprint::Of(const Engine& engine) {
  Hash h;
  const Scene* scene = engine.ActiveScene();
  h.Add(scene ? std::string_view(scene->Name()) : std::string_view());
  h.Add(uint64_t(engine.SceneLoadCount()));
  h.Add(uint64_t(engine.time.frameCount));
  h.Add(engine.time.gameClock);
  h.Add(engine.time.realClock);
  h.Add(engine.time.timeScale);
  h.Add(engine.random.Fingerprint());
  if (!scene) return h.Value();
  if (const GameManager* gm = scene->FindFirst<GameManager>(true)) {
    h.Add(gm->Score());
    h.Add(gm->WhitePoints());
    h.Add(gm->DarkPoints());
    h.Add(gm->BestScore());
  }
  for (const ChessPiece* p : scene->FindAll<ChessPiece>(true)) {
    h.Add(int32_t(p->Type()));
    h.Add(int32_t(p->GetTeam()));
    h.Add(p->Pos().x);
    h.Add(p->Pos().y);
    const Vec3 w = p->Object().Position();
    h.Add(w.x);
    h.Add(w.y);
    // Moving is bit 0 and waiting is bit 1, so a piece that only waits adds 2.
    h.Add(uint64_t(p->IsMoving()) | uint64_t(p->IsWaiting()) << 1);
  }
  for (const Collectable* c : scene->FindAll<Collectable>(true)) {
    h.Add(int32_t(c->Type()));
    h.Add(c->Pos().x);
    h.Add(c->Pos().y);
    h.Add(c->Amount());
  }
  return h.Value();
}

}  // namespace eg
