#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace eng {
class Device;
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

}  // namespace game
