#include "engine/BehaviourCasts.h"

#include <atomic>
#include <functional>

namespace eg {

size_t BehaviourCasts::KindKeyHash::operator()(const KindKey& k) const {
  return std::hash<const void*>()(k.type) ^ (std::hash<ptrdiff_t>()(k.behaviourOffset) << 1);
}

size_t BehaviourCasts::NextAskedIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}

// The type's own type_info may exist twice (a library of its own): that
// makes two kinds of one type, each still right.
uint32_t BehaviourCasts::NewKindOf(Behaviour& b) {
  const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(&b));
  const KindKey key{&typeid(b), reinterpret_cast<const char*>(&b) - whole};
  Recent& recent = recent_[(reinterpret_cast<uintptr_t>(key.type) >> 4) % recent_.size()];
  if (!(recent.key == key)) recent = {key, kinds_.try_emplace(key, uint32_t(kinds_.size())).first->second};
  b.kind_ = recent.kind + 1;
  return recent.kind;
}

void* BehaviourCasts::Learn(Behaviour& b, uint32_t kind, Asked asked) {
  if (offsets_.size() <= asked.index) offsets_.resize(asked.index + 1);
  std::vector<ptrdiff_t>& row = offsets_[asked.index];
  if (row.size() <= kind) row.resize(kinds_.size(), kUnknown);
  void* typed = asked.cast(&b);
  row[kind] = typed ? static_cast<char*>(typed) - reinterpret_cast<char*>(&b) : kMissing;
  return typed;
}

}  // namespace eg
