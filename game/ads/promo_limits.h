#pragma once

#include <cstddef>

namespace game {

// What the promotion client accepts from the maker's server, which the game does not control. The
// real documents are a few hundred bytes and the icons a few kilobytes; anything past these is refused
// before it is deciphered, parsed or decoded, so no frame pays for it.
inline constexpr std::size_t kMaxPromoDocumentBytes = std::size_t{256} << 10;
inline constexpr std::size_t kMaxIconBytes = std::size_t{512} << 10;
inline constexpr std::size_t kMaxIdsElements = 16;
inline constexpr int kMaxPromotedGames = 64;
// Package names on the stores stay far below this; it keeps a cache file name sane on every file system.
inline constexpr std::size_t kMaxPackageNameLength = 128;

}  // namespace game
