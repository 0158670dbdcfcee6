#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace eng {
class Device;
class Request;
class Texture;
}  // namespace eng

namespace game {

/// The icon cache: one file per promoted package in the persistent data folder, the package name and
/// ".png", holding the icon's bytes as downloaded. The pre-loader and the cross-promotion icon share it.
///
/// The package name comes from a link in a server's document, so only a plain package-like name becomes
/// a file name: letters, digits, ".", "_" and "-", not starting with ".", no "..", at most
/// `kMaxPackageNameLength` characters.
class IconCache {
public:
    /// Whether `packageName` may name a cache file.
    static bool isPlainPackageName(std::string_view packageName);

    /// The cache file of `packageName`, or nothing (with one log line) for a name that may not be one.
    static std::optional<std::filesystem::path> fileOf(eng::Device& device, std::string_view packageName);

    /// Decodes downloaded or cached icon bytes; nothing, with one log line naming `source`, for bytes
    /// over `kMaxIconBytes` or that are not a picture.
    static std::shared_ptr<eng::Texture> decode(eng::Device& device, std::span<const std::uint8_t> bytes,
                                                std::string_view source);

    /// Writes the bytes whole or not at all (a new file moved into place), so a later run never reads
    /// half an icon. A failure is logged and the icon is simply downloaded again next time.
    static void store(eng::Device& device, const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
};

/// One icon wanted for showing, cache first: the cache file's read when it exists, else the download of
/// the link. Await `request`, then `take` the picture.
struct IconFetch {
    std::unique_ptr<eng::Request> request;
    std::filesystem::path file;
    bool fromCache = false;

    /// Nothing (logged) when `packageName` may not name a cache file.
    static std::optional<IconFetch> start(eng::Device& device, std::string_view packageName, std::string_view link);
    /// The picture, cached when it was downloaded; null when the request failed or the bytes were refused
    /// (logged by `IconCache::decode`). A failed download is the caller's to report.
    std::shared_ptr<eng::Texture> take(eng::Device& device) const;
};

}  // namespace game
