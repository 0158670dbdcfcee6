#include "engine/device/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (settingUp_) setUpLines_.push_back(line);
    sinks_.emit(line);
}

void Log::endSetUp() {
    settingUp_ = false;
    setUpLines_ = {};
}

Log::Sink Log::stderrSink() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(line.level).data(), line.text.c_str());
    };
}

LogCapture::LogCapture(Log& log) : sink_(log.addSink([this](const LogLine& line) { lines_.push_back(line); })) {}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const LogLine& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

}  // namespace eng
