// A label's text with its size markup, split for drawing and stripped for reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)eng::splitSizeMarkup(text, 14);
    (void)eng::plainText(text);
    return 0;
}
