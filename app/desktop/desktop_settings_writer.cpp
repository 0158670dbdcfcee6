/*
 * Rewrites a handful of settings inside an existing settings text while leaving its other lines
 * alone, then saves the result. The text is split into lines and edited in three passes: replace
 * keys where they stand, insert missing ones into sections that exist, and append sections that
 * don't. The `written` flag of each key carries the progress from pass to pass, so the order of
 * the passes matters.
 */
#include "app/desktop/desktop_settings_writer.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/base/replace_file.h"
#include "engine/device/ini_text.h"
#include "engine/device/settings_file.h"

namespace app {

namespace {

using eng::ini::trim;

struct OwnedKey {
    // The two views point at string literals, so they outlive the struct; the value is built at
    // run time and is therefore owned.
    std::string_view section;
    std::string_view key;
    std::string value;
    bool written = false;
};

std::string volumeText(float v) {
    // Two significant digits hide float noise: 0.6f, slightly above 0.6 as a double, is written as
    // "0.6", and 1 as "1".
    char text[16];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(v));
    return text;
}

// Section and key must match the names `applyValue` compares, such as "window.frame_cap", or the
// next load would report them as unknown.
std::array<OwnedKey, 5> ownedKeys(const DesktopSettings& s) {
    return {{{"window", "fullscreen", s.fullscreen ? "true" : "false"},
             {"window", "frame_cap", std::to_string(s.frameCap)},
             {"audio", "master", volumeText(s.masterVolume)},
             {"audio", "music", volumeText(s.musicVolume)},
             {"audio", "effects", volumeText(s.effectsVolume)}}};
}

std::string line(const OwnedKey& key) { return std::string(key.key) + " = " + key.value; }

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        // The last line may lack a newline, and the clamp keeps the removal within the text. A
        // final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace

std::string withPanelSettings(std::string_view text, const DesktopSettings& settings) {
    std::array<OwnedKey, 5> keys = ownedKeys(settings);
    std::vector<std::string> lines = splitLines(text);
    std::string section;
    // Per section the panel writes to: the line after its last setting, where a missing key goes.
    std::vector<std::pair<std::string, std::size_t>> sectionEnds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view trimmed = trim(lines[i]);
        if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            section = trim(trimmed.substr(1, trimmed.size() - 2));
            // A section with no settings yet ends right below its header.
            sectionEnds.emplace_back(section, i + 1);
            continue;
        }
        // Blank lines and comments were skipped above, so they don't move the end: with "[audio]"
        // at index 0, "master = 1" at 1 and a blank at 2, new keys go in at index 2, before the
        // blank.
        if (!sectionEnds.empty() && sectionEnds.back().first == section) sectionEnds.back().second = i + 1;
        const std::size_t eq = trimmed.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = trim(trimmed.substr(0, eq));
        // Each line with the key is rewritten, repeats included, so an old value further down
        // cannot override the new one on loading.
        for (OwnedKey& key : keys)
            if (key.section == section && key.key == name) {
                lines[i] = line(key);
                key.written = true;
            }
    }
    // Missing keys go after the last of their section's lines (its last block, if it comes twice).
    for (auto end = sectionEnds.rbegin(); end != sectionEnds.rend(); ++end) {
        std::vector<std::string> added;
        for (OwnedKey& key : keys)
            if (!key.written && key.section == end->first) {
                added.push_back(line(key));
                key.written = true;
            }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end->second), added.begin(), added.end());
    }
    for (const std::string_view newSection : {"window", "audio"}) {
        bool headed = false;
        for (OwnedKey& key : keys) {
            if (key.written || key.section != newSection) continue;
            if (!headed) {
                // Sets a new section apart with one blank line, unless the text is empty or
                // already ends in one.
                if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
                lines.push_back("[" + std::string(newSection) + "]");
                headed = true;
            }
            lines.push_back(line(key));
            key.written = true;
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::optional<std::string> savePanelSettings(const std::filesystem::path& persistentDir,
                                             const std::filesystem::path& packagedDir,
                                             const DesktopSettings& settings) {
    const std::filesystem::path file = persistentDir / DesktopSettings::kFileName;
    std::string error;
    bool missing = false;
    std::optional<std::string> base = eng::settings_file::readText(file, error, missing);
    // A file that exists but cannot be read may hold the player's bindings, so saving stops here
    // instead of replacing it.
    if (!base && !missing) return error;
    if (!base) base = eng::settings_file::readText(packagedDir / DesktopSettings::kFileName, error, missing);
    // With no text from either file, the base is empty and the result holds just the [window] and
    // [audio] keys.
    return eng::replaceFile(file, withPanelSettings(base.value_or(""), settings), 0644);
}

}  // namespace app
