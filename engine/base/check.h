#pragma once

#include <string_view>

namespace eng {

/// Where a call was made, filled in at the caller by the default arguments of `current`. Not
/// std::source_location: clang 14 (the fuzz build) lacks the builtin libstdc++'s needs, while both
/// compilers have these two.
struct SourceLocation {
    const char* file;
    unsigned line;

    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};

/// Ends the program with `message` and where it was called from on stderr. For our own bugs that must
/// never go on silently, in any build: a service the run was made without, a reference used after its
/// object was destroyed. A plain assert would vanish in release builds and leave a null dereference.
[[noreturn]] void fail(std::string_view message, SourceLocation where = SourceLocation::current());

/// `fail(message)` unless `condition` holds.
inline void check(bool condition, std::string_view message, SourceLocation where = SourceLocation::current()) {
    if (!condition) [[unlikely]]
        fail(message, where);
}

}  // namespace eng
