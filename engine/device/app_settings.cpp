#include "engine/device/app_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/device/ini_text.h"
#include "engine/device/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

using ini::parseBool;
using ini::parseList;
using ini::trim;

bool isPassPhraseShape(std::string_view v) {
    return v.size() == 16 &&
           std::all_of(v.begin(), v.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// What a value did to the settings: taken, taken with a warning, or refused.
enum class Take { Ok, Warn, Refuse };

struct Key {
    std::string_view name;  // "section.key"
    Take (*apply)(AppSettings&, std::string_view value);
    std::string_view expected;  // said in the log line when the value is refused or doubtful
};

constexpr Key kKeys[] = {
    {"app.product_name", [](AppSettings& s, std::string_view v) { s.productName = v; return Take::Ok; }, ""},
    {"app.package_name", [](AppSettings& s, std::string_view v) { s.packageName = v; return Take::Ok; }, ""},
    {"feedback.email", [](AppSettings& s, std::string_view v) { s.feedbackEmail = v; return Take::Ok; }, ""},
    {"cipher.pass_phrase",
     [](AppSettings& s, std::string_view v) {
         s.cipherPassPhrase = Secret(std::string(v));
         return isPassPhraseShape(v) ? Take::Ok : Take::Warn;
     },
     "16 letters and digits"},
    {"promo.account_url", [](AppSettings& s, std::string_view v) { s.promoAccountUrl = v; return Take::Ok; }, ""},
    {"promo.global_url", [](AppSettings& s, std::string_view v) { s.promoGlobalUrl = v; return Take::Ok; }, ""},
    {"network.probe_url", [](AppSettings& s, std::string_view v) { s.probeUrl = v; return Take::Ok; }, ""},
    {"network.reachability",
     [](AppSettings& s, std::string_view v) {
         s.reachability = parseReachability(v);
         return s.reachability || v == "auto" ? Take::Ok : Take::Refuse;
     },
     "auto, offline, carrier or lan"},
    {"android.installed_packages",
     [](AppSettings& s, std::string_view v) { s.installedPackages = parseList(v); return Take::Ok; }, ""},
    {"messaging.available",
     [](AppSettings& s, std::string_view v) {
         const auto b = parseBool(v);
         if (b) s.messagingAvailable = *b;
         return b ? Take::Ok : Take::Refuse;
     },
     "true or false"},
};

std::optional<std::string> readWhole(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        error = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

AppSettings AppSettings::parse(std::string_view text, std::string_view sourceName, Log& log) {
    AppSettings settings;
    ini::read(text, sourceName, log, [&](const ini::Entry& entry) {
        const std::string name = entry.section + "." + entry.key;
        const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return k.name == name; });
        if (key == std::end(kKeys)) {
            log.warning(entry.at + "unknown setting " + name + "; line skipped");
            return;
        }
        // Only the key's name and what it expects are logged, never the value: one of them is a secret.
        switch (key->apply(settings, entry.value)) {
            case Take::Ok: break;
            case Take::Warn: log.warning(entry.at + name + " should be " + std::string(key->expected)); break;
            case Take::Refuse:
                log.warning(entry.at + name + " must be " + std::string(key->expected) + "; line skipped");
                break;
        }
    });
    return settings;
}

AppSettings AppSettings::load(const fs::path& configFile, const fs::path& persistentDir, const fs::path& packagedDir,
                              Log& log) {
    std::vector<fs::path> candidates;
    if (!configFile.empty()) candidates.push_back(configFile);
    candidates.push_back(persistentDir / kFileName);
    candidates.push_back(packagedDir / kFileName);

    std::string looked;
    for (const fs::path& file : candidates) {
        std::string error;
        if (const auto text = readWhole(file, error)) {
            AppSettings settings = parse(*text, file.string(), log);
            settings.source = file;
            return settings;
        }
        // A file named on the command line was meant to be used: say so when it cannot be.
        if (file == configFile) log.error("Cannot read the settings file " + file.string() + " (" + error + ")");
        looked += (looked.empty() ? "" : ", ") + file.string();
    }
    log.warning("No settings file found (looked for " + looked + "); using built-in defaults");
    return AppSettings{};
}

}  // namespace eng
