#include "game/app_settings/maker_folder.h"

#include <algorithm>
#include <set>

#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"

namespace game {

namespace {

// GameIds already refused this run: the first scene alone builds four paths from the same value.
std::set<std::string, std::less<>> refusedGameIds;

const eng::StaticReset reset([] { refusedGameIds.clear(); });

bool hasParentSegment(std::string_view gameId) {
    std::size_t begin = 0;
    while (begin <= gameId.size()) {
        const std::size_t end = std::min(gameId.find('/', begin), gameId.size());
        if (gameId.substr(begin, end - begin) == "..") return true;
        begin = end + 1;
    }
    return false;
}

}  // namespace

MakerFolder::MakerFolder(eng::Runtime& runtime)
    : packaged_(runtime.device().paths().packaged().string()),
      onAndroid_(runtime.device().app().platform() == eng::Platform::Android) {
    std::string stored = runtime.device().prefs().getString("GameId");
    if (staysInside(stored)) {
        gameId_ = std::move(stored);
        return;
    }
    if (refusedGameIds.insert(stored).second) {
        runtime.log().error("GameId \"" + eng::printable(stored) +
                            "\" leads out of the packaged folder; the maker's files are not loaded");
    }
}

bool MakerFolder::staysInside(std::string_view gameId) {
    const bool control = std::any_of(gameId.begin(), gameId.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return !control && !gameId.starts_with('/') && !hasParentSegment(gameId);
}

std::optional<std::string> MakerFolder::path(std::string_view fileName) const {
    if (!gameId_) return std::nullopt;
    return packaged_ + "/" + *gameId_ + std::string(fileName);
}

std::optional<std::string> MakerFolder::imagePath(std::string_view fileName) const {
    std::optional<std::string> p = path(fileName);
    if (p && !onAndroid_) *p = "file:///" + *p;
    return p;
}

}  // namespace game
