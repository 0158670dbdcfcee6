#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace eng {

/// Where a label's text sits in its RectTransform.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label on the canvas. The string is kept exactly as set, size markup included, so code that
/// reads a label back and appends to it sees what it wrote ("<size=35>50%</size>" reads back as is);
/// see rich_text.h for how the markup is drawn.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    /// Points, at the reference canvas size.
    int fontSize = 14;
    Color color = Color::black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// With it off, size markup is drawn as the characters it is made of.
    bool richText = true;

private:
    std::string text_;
};

}  // namespace eng
