#pragma once

#include "engine/core/component.h"

namespace eng {

/// Marks the root of a UI tree drawn over the 3D view. A root canvas covers the whole reference canvas
/// (see RectTransform); canvases are drawn in ascending `sortingOrder`, equal orders in scene order.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace eng
