#include "engine/device/settings_file.h"

#include <string>
#include <system_error>
#include <vector>

#include "engine/base/whole_file.h"
#include "engine/device/ini_text.h"
#include "engine/device/log.h"

namespace eng::settings_file {

namespace fs = std::filesystem;

namespace {

std::optional<Outcome> take(std::span<const Reader> readers, std::string_view name, std::string_view value) {
    for (const Reader& reader : readers)
        if (std::optional<Outcome> outcome = reader(name, value)) return outcome;
    return std::nullopt;
}

}  // namespace

void parse(std::string_view text, std::string_view sourceName, Log& log, std::span<const Reader> readers) {
    ini::read(text, sourceName, log, [&](const ini::Entry& entry) {
        const std::string name = entry.section + "." + entry.key;
        const std::optional<Outcome> outcome = take(readers, name, entry.value);
        if (!outcome) {
            log.warning(entry.at + "unknown setting " + printable(name) + "; line skipped");
            return;
        }
        // Only the key's name and what it expects are logged, never the value: one of them is a secret.
        switch (outcome->take) {
            case Take::Ok: break;
            case Take::Warn: log.warning(entry.at + name + " should be " + std::string(outcome->expected)); break;
            case Take::Refuse:
                log.warning(entry.at + name + " must be " + std::string(outcome->expected) + "; line skipped");
                break;
        }
    });
}

std::optional<std::string> readText(const fs::path& file, std::string& error, bool& missing) {
    std::optional<std::string> text = readWholeFile(file, error, {.maxBytes = kMaxBytes});
    std::error_code ec;
    missing = !text && !fs::exists(file, ec);
    return text;
}

fs::path load(const fs::path& configFile, const fs::path& persistentDir, const fs::path& packagedDir, Log& log,
              std::span<const Reader> readers) {
    std::vector<fs::path> candidates;
    if (!configFile.empty()) candidates.push_back(configFile);
    candidates.push_back(persistentDir / kFileName);
    candidates.push_back(packagedDir / kFileName);

    std::string looked;
    for (const fs::path& file : candidates) {
        std::string error;
        bool missing = false;
        if (const auto text = readText(file, error, missing)) {
            parse(*text, file.string(), log, readers);
            return file;
        }
        // A file named on the command line was meant to be used: say so when it cannot be. One that is
        // there but cannot be read is as good as missing, and said once, so the next one is read.
        if (file == configFile) {
            log.error("Cannot read the settings file " + printable(file.string()) + " (" + error + ")");
        } else if (!missing) {
            log.warning("Cannot read the settings file " + printable(file.string()) + " (" + error +
                        "); it is passed over");
        }
        looked += (looked.empty() ? "" : ", ") + printable(file.string());
    }
    log.warning("No settings file found (looked for " + looked + "); using built-in defaults");
    return {};
}

}  // namespace eng::settings_file
