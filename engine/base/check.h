#pragma once

#include <source_location>
#include <string_view>

namespace eng {

/// Ends the program with `message` and where it was called from on stderr. For our own bugs that must
/// never go on silently, in any build: a service the run was made without, a reference used after its
/// object was destroyed. A plain assert would vanish in release builds and leave a null dereference.
[[noreturn]] void fail(std::string_view message, std::source_location where = std::source_location::current());

/// `fail(message)` unless `condition` holds.
inline void check(bool condition, std::string_view message,
                  std::source_location where = std::source_location::current()) {
    if (!condition) [[unlikely]]
        fail(message, where);
}

}  // namespace eng
