#include "app/driver/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace app {

namespace {

enum class Shape { None, Rest, Number, Count, Stick, Place, Pref, Push, OptionalRest, Fire, Setup };

// The highest level index the game's per-level tables hold, as for --level.
constexpr int kLastLevelIndex = 12;

// What each command expects after its word.
const std::map<std::string, Shape, std::less<>>& commandShapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"frames", Shape::Count}, {"wait", Shape::Number}, {"realwait", Shape::Number},   {"waitfor", Shape::Rest},
        {"tap", Shape::Rest},     {"hold", Shape::Rest},   {"release", Shape::Rest},      {"stick", Shape::Stick},
        {"unstick", Shape::Rest}, {"aim", Shape::Rest},    {"pref", Shape::Pref},         {"push", Shape::Push},
        {"load", Shape::Rest},    {"mark", Shape::Rest},   {"dump", Shape::OptionalRest}, {"shot", Shape::Rest},
        {"place", Shape::Place},  {"quit", Shape::None},   {"fire", Shape::Fire},         {"netwait", Shape::None},
        {"click", Shape::Rest},   {"setup", Shape::Setup},
    };
    return shapes;
}

std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

std::string trim(std::string_view s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Splits on white space, keeping double-quoted runs together (quotes removed).
std::optional<std::vector<std::string>> tokenize(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false, inToken = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (inToken) out.push_back(std::exchange(current, {}));
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inToken) out.push_back(current);
    return out;
}

bool isNumber(const std::string& s, bool wholeAndPositive) {
    if (s.empty()) return false;
    if (wholeAndPositive) {
        long long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && p == s.data() + s.size() && v >= 0;
    }
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0;
}

template <class Number>
std::optional<Number> wholeNumber(const std::string& s) {
    Number v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads one `setup` line into `setup`; returns the complaint, or nothing when it is right.
std::optional<std::string> readSetup(const std::vector<std::string>& args, ScriptSetup& setup) {
    const std::string what = args.empty() ? std::string() : args[0];
    const bool oneValue = args.size() == 2;
    if (what == "seed") {
        const auto seed = oneValue ? wholeNumber<std::uint32_t>(args[1]) : std::nullopt;
        if (!seed) return "setup seed needs a whole number from 0 to 4294967295";
        setup.seed = *seed;
    } else if (what == "fps") {
        double fps = 0;
        if (oneValue) std::from_chars(args[1].data(), args[1].data() + args[1].size(), fps);
        if (!oneValue || !isNumber(args[1], false) || fps < 1 || fps > 1000)
            return "setup fps needs a number from 1 to 1000";
        setup.fps = fps;
    } else if (what == "start") {
        if (!oneValue || args[1].empty()) return "setup start needs a build index or a scene name";
        setup.start = args[1];
    } else if (what == "level") {
        const auto level = oneValue ? wholeNumber<int>(args[1]) : std::nullopt;
        if (!level || *level < 0 || *level > kLastLevelIndex)
            return "setup level needs a level index from 0 to " + std::to_string(kLastLevelIndex);
        setup.level = *level;
    } else if (what == "platform") {
        if (!oneValue || (args[1] != "android" && args[1] != "desktop"))
            return "setup platform needs android or desktop";
        setup.platform = args[1];
    } else if (what == "offline") {
        if (args.size() != 1) return "setup offline takes nothing more";
        setup.offline = true;
    } else if (what == "pref") {
        const std::size_t equals = oneValue ? args[1].find('=') : std::string::npos;
        if (equals == std::string::npos || equals == 0) return "setup pref needs KEY=VALUE";
        setup.prefs.emplace_back(args[1].substr(0, equals), args[1].substr(equals + 1));
    } else {
        return "setup needs seed, fps, start, level, platform, offline or pref";
    }
    return std::nullopt;
}

bool isSigned(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

// Checks the arguments of one command; returns the complaint, or nothing when they are right.
std::optional<std::string> check(const std::string& verb, Shape shape, const std::vector<std::string>& args) {
    switch (shape) {
        case Shape::None:
            if (!args.empty()) return verb + " takes no arguments";
            break;
        case Shape::Rest:
            if (args.empty() || args[0].empty()) return verb + " needs a name";
            break;
        case Shape::OptionalRest:
        case Shape::Setup: break;
        case Shape::Count:
            if (args.size() != 1 || !isNumber(args[0], true)) return verb + " needs a whole number of frames";
            break;
        case Shape::Number:
            if (args.size() != 1 || !isNumber(args[0], false)) return verb + " needs a number of seconds";
            break;
        case Shape::Fire:
            if (!args.empty() && (args.size() != 2 || args[0] != "hold" || !isNumber(args[1], false)))
                return "fire takes nothing, or hold and a number of seconds: fire hold S";
            break;
        case Shape::Stick:
            if (args.size() != 3 || !isSigned(args[1]) || !isSigned(args[2]))
                return "stick needs a name and two numbers: stick NAME X Y";
            break;
        case Shape::Place:
            if (args.size() != 4 || !std::all_of(args.begin() + 1, args.end(), isSigned))
                return "place needs a name and three numbers: place NAME X Y Z";
            break;
        case Shape::Pref: {
            if (!args.empty() && args[0] == "dump") {
                if (args.size() != 1) return "pref dump takes no arguments";
                break;
            }
            if (args.size() != 4 || args[0] != "set") return "pref needs: pref set KEY int|float|string VALUE";
            const std::string& type = args[2];
            if (type != "int" && type != "float" && type != "string") return "pref type must be int, float or string";
            if (type == "int") {
                int v = 0;
                auto [p, ec] = std::from_chars(args[3].data(), args[3].data() + args[3].size(), v);
                if (ec != std::errc() || p != args[3].data() + args[3].size()) return "'" + args[3] + "' is not an int";
            }
            if (type == "float" && !isSigned(args[3])) return "'" + args[3] + "' is not a float";
            break;
        }
        case Shape::Push:
            if (args.size() < 2 || (args[0] != "tapped" && args[0] != "received"))
                return "push needs: push tapped|received SENDER KEY=VALUE ...";
            for (std::size_t i = 2; i < args.size(); ++i)
                if (args[i].find('=') == std::string::npos || args[i].front() == '=')
                    return "push data must be KEY=VALUE, not '" + args[i] + "'";
            break;
    }
    return std::nullopt;
}

}  // namespace

Script parseScript(std::istream& in) {
    Script script;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string text = trim(stripComment(raw));
        if (text.empty()) continue;
        const std::size_t space = text.find_first_of(" \t");
        ScriptCommand command{line, text.substr(0, space), {}};
        const std::string rest = space == std::string::npos ? std::string() : trim(text.substr(space));

        const auto& shapes = commandShapes();
        auto shape = shapes.find(command.verb);
        if (shape == shapes.end()) {
            script.error = ScriptError{line, "unknown command '" + command.verb + "'"};
            return script;
        }
        if (shape->second == Shape::Rest || shape->second == Shape::OptionalRest) {
            if (!rest.empty()) command.args.push_back(unquote(rest));
        } else {
            auto tokens = tokenize(rest);
            if (!tokens) {
                script.error = ScriptError{line, "unclosed quote"};
                return script;
            }
            command.args = std::move(*tokens);
        }
        if (auto complaint = check(command.verb, shape->second, command.args)) {
            script.error = ScriptError{line, *complaint};
            return script;
        }
        if (shape->second == Shape::Setup) {
            // Start conditions hold from the first frame, before any command could run.
            std::optional<std::string> complaint;
            if (!script.commands.empty()) complaint = "setup comes before every other command";
            if (!complaint) complaint = readSetup(command.args, script.setup);
            if (complaint) {
                script.error = ScriptError{line, *complaint};
                return script;
            }
            continue;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace app
