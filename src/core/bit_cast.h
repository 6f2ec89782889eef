// The bits of one trivially copyable value read as another type of the same
// size. Standard libraries older than the targets' newest lack std::bit_cast,
// so the copy goes through memcpy, which compilers turn into a register move.
#pragma once

#include <cstring>
#include <type_traits>

template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>, "BitCast copies bytes only");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
