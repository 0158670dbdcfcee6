#pragma once

#include <string>

namespace eng {

/// A value that must never reach a log, a trace or the screen (the cipher pass phrase). It has no
/// conversion to text and no stream output: the one way to read it is `reveal()`, at the point of use.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    /// The value itself, for the code that needs it (the cipher); never for printing.
    const std::string& reveal() const { return value_; }
    bool empty() const { return value_.empty(); }

private:
    std::string value_;
};

}  // namespace eng
