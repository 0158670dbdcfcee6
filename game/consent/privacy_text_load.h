#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Component;
class Log;
}  // namespace eng

namespace game {

/// What the caller does once the read is over: with the deciphered privacy text, or with nothing when
/// the file could not be read.
using PrivacyTextArrived = std::function<void(std::optional<std::string>)>;

/// The one way the consent screens read the maker's privacy text, "UserContent.txt", enciphered as a
/// whole under the game's pass phrase (`AGameUtils::Cipher_Passwords`).
///
/// On Android the packaged folder is only reached through requests, so the file is requested and a
/// routine of `owner` waits for it (and ends with `owner`'s object, `arrived` unheard); elsewhere it is
/// read from disk before this returns. `arrived` then hears the plain text. A file that cannot be read
/// writes "filenotfound" and the error to the log and `arrived` hears nothing: whatever the screen
/// shows stays. A text that does not decipher writes one line and `arrived` hears empty text, so
/// nothing of the cipher text is ever shown.
void loadPrivacyText(eng::Component& owner, bool onAndroid, const std::string& path, PrivacyTextArrived arrived);

/// The plain text of the privacy file's content, or empty text (and one log line) when it does not
/// decipher under the game's pass phrase.
std::string decipherPrivacyText(std::string_view cipherText, eng::Log& log);

}  // namespace game
