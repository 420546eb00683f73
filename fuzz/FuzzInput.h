#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The entry point every target defines, as libFuzzer calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace eg::fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A property of the input broke: stop here, so libFuzzer keeps the input.
[[noreturn]] inline void Fail() { __builtin_trap(); }

}  // namespace eg::fuzz
