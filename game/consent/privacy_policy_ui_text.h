#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class Text;
}

/// Puts the maker's privacy text into text labels wherever a privacy panel exists. The text is read
/// and deciphered at most once a run: the first one that needs it loads it, later ones (in later
/// scenes) show what `result` already holds.
///
/// In the first scene (build index 0) the text is only wanted while the consent pages are, that is
/// while "ConsentAd" is 0. Two of these that start in one scene before the text has arrived share the
/// one load, and only the one that started it is filled when it arrives. One whose object goes (or is
/// hidden) before its text arrives gives the load up, and the next one of the run loads it again.
class Privacy_PolicyUIText : public eng::Component {
public:
    /// The labels that show the text.
    std::vector<eng::Ref<eng::Text>> privacyUI;
    /// Where the text was last read from.
    std::string filePath;

    /// The deciphered privacy text; empty at program start.
    static std::string result;
    /// Whether the text has been asked for during this run.
    static bool check;

    /// Reads, deciphers and shows the text.
    void onloadprivacycontent();
    /// Sets every label of `privacyUI` to `result`.
    void loadtext_to_ui();
    /// Writes "PrivacyEnd" to the log.
    void PrivacyEnd();
    /// Bound to the privacy text's own taps; does nothing.
    void OnPrivacyClick() {}

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// The load's routine ends with the object: `check` is taken back so the text is not lost for the run.
    void abandonLoad();

    /// This one's load is on its way (on Android it takes a frame or more).
    bool loading_ = false;
};
