/*
 * Prints the message with its call site to stderr and then aborts the process.
 */
#include "engine/base/check.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void fail(std::string_view message, SourceLocation where) {
    // The length is passed because a string_view need not end in a zero.
    std::fprintf(stderr, "vorn17: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(), where.file,
                 where.line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
