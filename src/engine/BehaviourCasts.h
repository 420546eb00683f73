#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"

namespace eg {

// Where a behaviour is of an asked type, learned once per kind of behaviour
// rather than cast for each one. A kind is a most-derived type together with
// the place of its Behaviour part in it, and within one kind the asked type's
// part sits at a fixed distance from the Behaviour part (or is missing): one
// real cast per kind and asked type serves every behaviour of that kind.
// Each engine keeps its own, as behaviours stay in their engine.
class BehaviourCasts {
 public:
  using Cast = void* (*)(Behaviour*);
  struct Asked {
    size_t index;  // the asked type's number, the same in every engine
    Cast cast;
  };

  template <class T>
  static Asked AskedFor() {
    static const size_t index = NextAskedIndex();
    return {index, &CastTo<T>};
  }
  template <class T>
  T* To(Behaviour& b) {
    return static_cast<T*>(Typed(b, AskedFor<T>()));
  }

  // The address of b's part of the asked type, or null when it has none.
  void* Typed(Behaviour& b, Asked asked) {
    const uint32_t kind = KindOf(b);
    if (asked.index < offsets_.size()) {
      const std::vector<ptrdiff_t>& row = offsets_[asked.index];
      if (kind < row.size() && row[kind] != kUnknown)
        return row[kind] == kMissing ? nullptr : reinterpret_cast<char*>(&b) + row[kind];
    }
    return Learn(b, kind, asked);
  }

  // The first position of all from `from` on that is not known to lack the
  // asked type (its size when there is none): the known misses are skipped
  // with a load or two each, which a scene's search does hundreds of times.
  size_t SkipKnownMisses(const std::vector<Behaviour*>& all, size_t from, Asked asked) const {
    if (asked.index >= offsets_.size()) return from;
    const std::vector<ptrdiff_t>& row = offsets_[asked.index];
    for (; from < all.size(); ++from) {
      const uint32_t kind = all[from]->kind_;  // one more than the kind; 0: not yet known
      if (kind == 0 || kind > row.size() || row[kind - 1] != kMissing) break;
    }
    return from;
  }

  size_t KindsKnown() const { return kinds_.size(); }

 private:
  static constexpr ptrdiff_t kUnknown = PTRDIFF_MIN;
  static constexpr ptrdiff_t kMissing = PTRDIFF_MIN + 1;
  struct KindKey {
    const std::type_info* type;
    ptrdiff_t behaviourOffset;  // of the Behaviour part in the whole object
    bool operator==(const KindKey&) const = default;
  };
  struct KindKeyHash {
    size_t operator()(const KindKey& k) const;
  };

  template <class T>
  static void* CastTo(Behaviour* b) {
    return dynamic_cast<T*>(b);
  }
  static size_t NextAskedIndex();
  uint32_t KindOf(Behaviour& b) { return b.kind_ != 0 ? b.kind_ - 1 : NewKindOf(b); }
  uint32_t NewKindOf(Behaviour& b);
  void* Learn(Behaviour& b, uint32_t kind, Asked asked);

  std::unordered_map<KindKey, uint32_t, KindKeyHash> kinds_;
  // The kinds last met, by their type's address: a scene makes its
  // behaviours in a few repeating kinds (a tile's sprite, the tile, its ring).
  struct Recent {
    KindKey key{nullptr, 0};
    uint32_t kind = 0;
  };
  std::array<Recent, 16> recent_{};
  std::vector<std::vector<ptrdiff_t>> offsets_;  // by asked type, then by kind
};

}  // namespace eg
