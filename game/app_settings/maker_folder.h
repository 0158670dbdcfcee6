#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Runtime;
}

namespace game {

/// The maker's files of this game (the consent pictures and text, the SDK documents, the loading text
/// and the disclaimer picture): the packaged folder, "/", the stored "GameId" and the file name, glued
/// with nothing else between, so a GameId ending in "/" names a sub-folder.
///
/// The GameId comes from the stored settings, which are outside input: a value that would reach out of
/// the packaged folder (an absolute path, a ".." segment, a control character) is refused and no path
/// is made from it. The refusal is logged once a run for each refused value, however many files and
/// scenes ask.
class MakerFolder {
public:
    static constexpr const char* kSplash = "UserSplash.jpg";
    static constexpr const char* kUntickedPage = "ConsentS1.jpg";
    static constexpr const char* kTickedPage = "ConsentS2.jpg";
    static constexpr const char* kPrivacyText = "UserContent.txt";

    /// Reads the stored "GameId" of `runtime`, which must have device services.
    explicit MakerFolder(eng::Runtime& runtime);

    /// True when the GameId was refused: every path below is then absent.
    bool refused() const { return !gameId_; }
    /// The file's path as Android addresses the packaged folder (unchanged, a plain path here).
    std::optional<std::string> path(std::string_view fileName) const;
    /// The path an image is requested with: on Android the path itself, on other platforms the path
    /// as a "file:///" URL.
    std::optional<std::string> imagePath(std::string_view fileName) const;
    /// Android, the game's own target, reads packaged files through requests; other platforms read
    /// the text file straight from disk.
    bool onAndroid() const { return onAndroid_; }

    /// Whether a GameId keeps every path inside the packaged folder.
    static bool staysInside(std::string_view gameId);

private:
    std::string packaged_;
    std::optional<std::string> gameId_;
    bool onAndroid_;
};

}  // namespace game
