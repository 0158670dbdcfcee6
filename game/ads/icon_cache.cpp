/*
 * Turns a promoted game's package name and icon link into a picture, from a cached file when there
 * is one and from the web otherwise. IconFetch::start picks the source and opens the request; once
 * the caller has awaited it, take decodes the bytes and stores them if they were downloaded. Both
 * steps rest on fileOf, which gives a path only for names that pass the check, so a refused name
 * starts no request.
 */
#include "game/ads/icon_cache.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/request.h"
#include "engine/ui/texture.h"
#include "game/ads/promo_limits.h"

namespace game {

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char holds for bytes
// above 127 where char is signed.
bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-';
}

}  // namespace

bool IconCache::isPlainPackageName(std::string_view packageName) {
    // With "/" and "\" outside the allowed characters, the name cannot lead out of the cache
    // folder: "org.sample.game" passes, while "a/b", ".hidden" and "a..b" are refused.
    return !packageName.empty() && packageName.size() <= kMaxPackageNameLength && !packageName.starts_with('.') &&
           packageName.find("..") == std::string_view::npos &&
           std::all_of(packageName.begin(), packageName.end(), isNameCharacter);
}

std::optional<std::filesystem::path> IconCache::fileOf(eng::Device& device, std::string_view packageName) {
    if (!isPlainPackageName(packageName)) {
        device.log().error("Promoted package \"" + eng::printable(packageName.substr(0, kMaxPackageNameLength)) +
                           "\" is not a plain package name; its icon is not cached");
        return std::nullopt;
    }
    return device.paths().persistent() / (std::string(packageName) + ".png");
}

std::shared_ptr<eng::Texture> IconCache::decode(eng::Device& device, std::span<const std::uint8_t> bytes,
                                                std::string_view source) {
    // The size is checked before any decoding work; exactly kMaxIconBytes is still accepted.
    if (bytes.size() > kMaxIconBytes) {
        device.log().error("Icon " + eng::printable(source) + " is " + std::to_string(bytes.size()) +
                           " bytes, more than the " + std::to_string(kMaxIconBytes) + " an icon may have; not shown");
        return nullptr;
    }
    auto texture = std::make_shared<eng::Texture>(1, 1);
    if (!texture->loadImage(bytes)) {
        device.log().error("Icon " + eng::printable(source) + " is not a picture (" + texture->lastError() +
                           "); not shown");
        return nullptr;
    }
    return texture;
}

void IconCache::store(eng::Device& device, const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // For "org.sample.game.png" this is "org.sample.game.png.part", in the same folder, so the
    // move needs no copy between file systems and the existence checks never take it for a
    // finished icon.
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            device.log().error("Cannot write the icon cache file " + part.string());
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return;
        }
    }
    // The block above has closed the stream by now; some platforms refuse to rename a file that is
    // still open.
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) {
        device.log().error("Cannot move the icon cache file into place at " + file.string() + ": " + error.message());
        std::filesystem::remove(part, error);
    }
}

std::optional<IconFetch> IconFetch::start(eng::Device& device, std::string_view packageName, std::string_view link) {
    std::optional<std::filesystem::path> file = IconCache::fileOf(device, packageName);
    if (!file) return std::nullopt;
    IconFetch fetch;
    std::error_code ignored;
    // The non-throwing form answers false when the check itself fails, so such an icon is
    // downloaded as if it were not cached.
    fetch.fromCache = std::filesystem::exists(*file, ignored);
    // A link from the server is fetched only over the web, never as a path on this device.
    fetch.request = fetch.fromCache ? std::unique_ptr<eng::Request>(device.requests().file(file->string()))
                                    : std::unique_ptr<eng::Request>(device.requests().web(link));
    fetch.file = std::move(*file);
    return fetch;
}

std::shared_ptr<eng::Texture> IconFetch::take(eng::Device& device) const {
    if (!request->succeeded()) return nullptr;
    std::shared_ptr<eng::Texture> texture = IconCache::decode(device, request->bytes(), request->url());
    // Decoding comes first, so refused bytes never reach the cache, and an icon read from the
    // cache is not written back to it.
    if (texture && !fromCache) IconCache::store(device, file, request->bytes());
    return texture;
}

}  // namespace game
