#pragma once

// Names for the cases of a parameterised suite. Left alone, gtest numbers the cases, so a test's name
// says nothing of what it runs and moves whenever a case is added above it.

#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace test {

/// `text` as a gtest case name, of letters, digits and underscores only. A name that is already one
/// comes back unchanged, so names already in the test history stay. Any other run of characters is
/// dropped: the letter after it is capitalised, digits either side of it keep an underscore between
/// them, and a minus sign before a number becomes "Minus". "yaw -90 turns left" gives
/// "yawMinus90TurnsLeft", "(10, 2.5)" gives "10_2_5".
inline std::string asCaseName(std::string_view text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isNameChar = [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    };
    std::string name;
    bool afterDropped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool minusSign =
            c == '-' && i + 1 < text.size() && isDigit(text[i + 1]) && (i == 0 || !isNameChar(text[i - 1]));
        if (minusSign) {
            name += "Minus";
            afterDropped = false;
            continue;
        }
        if (!isNameChar(c)) {
            afterDropped = true;
            continue;
        }
        if (afterDropped && !name.empty()) {
            if (isDigit(c) && isDigit(name.back())) name += '_';
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            name += c;
        }
        afterDropped = false;
    }
    return name;
}

/// The fourth argument of INSTANTIATE_TEST_SUITE_P: each case is named by its parameter's `name`
/// field, made a case name with asCaseName.
inline auto caseNames() {
    return [](const auto& info) { return asCaseName(info.param.name); };
}

/// The same, with the text taken from the parameter by `nameOf`: a function of the parameter, or a
/// pointer to the field that names it.
template <class NameOf>
auto caseNames(NameOf nameOf) {
    return [nameOf](const auto& info) { return asCaseName(std::invoke(nameOf, info.param)); };
}

}  // namespace test
