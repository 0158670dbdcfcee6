#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/ui/rect.h"

namespace app {

/// A way the menu focus can move on the canvas (y up, as the canvas is laid out).
enum class FocusDirection { Up, Down, Left, Right };

/// Indices of `rects` in reading order: rows from the top of the canvas down, each row left to right.
/// The highest rect still unplaced starts a row; every unplaced rect whose centre lies within that
/// rect's height joins it, so a row of buttons a few pixels out of line still reads as one row.
std::vector<std::size_t> readingOrder(const std::vector<eng::Rect>& rects);

/// The index of the rect an arrow key from `from` lands on, or nothing at the edge. Only rects whose
/// centre lies beyond `from`'s centre that way count; of those, the one with the least distance along
/// the way plus twice the distance across it wins, so the neighbour in the same row or column beats a
/// nearer one off to the side. Ties go to the earlier rect in `rects`.
std::optional<std::size_t> nearestInDirection(const std::vector<eng::Rect>& rects, const eng::Rect& from,
                                              FocusDirection direction);

}  // namespace app
