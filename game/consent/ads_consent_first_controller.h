#pragma once

#include <string>

#include "engine/core/component.h"

namespace eng {
class Object;
}

/// Runs the first scene (build index 0): the maker's splash and, until the user has accepted, the two
/// consent pages; accepting stores "ConsentAd" = 1 and leads, after six seconds of splash with the
/// banner of placement 0, to the main menu (build index 1).
///
/// The pictures are the maker's files in the packaged folder under the stored "GameId" (see
/// `game::MakerFolder`). The unticked page is shown by its picture's load, and only while consent is
/// still 0; the ticked page waits hidden until the tick button asks for it.
///
/// The handlers are bound to the consent pages' buttons and to any other consent control a scene
/// offers: a privacy panel carries a disabled controller, so that its start never runs there and its
/// buttons still reach `On_withdraw` and `On_consentokMainbutton`.
class AdsConsentFirstController : public eng::Component {
public:
    /// The unticked consent page, the first shown; an image panel.
    eng::Ref<eng::Object> consentad_untickpanel;
    /// The ticked consent page; an image panel.
    eng::Ref<eng::Object> consenttad_tickpanel;
    /// The splash; an image panel.
    eng::Ref<eng::Object> UserSplash;
    /// Where the unticked page's picture is read from.
    std::string imagePath1;
    /// Where the splash's picture, then the ticked page's, is read from: each load takes the path as it
    /// is when the load starts.
    std::string imagePath2;

    void On_tickbutton();
    void On_Untickbutton();
    /// OK on a consent page: the splash, consent stored at once, the main menu six seconds later.
    void On_consentokbutton();
    void On_withdraw();
    void On_consentokMainbutton();

    void UserSplashScreen();
    void Consent1Load();
    void Consent2Load();
    /// The splash with the banner of placement 0 for six seconds of game time, then build index 1.
    eng::Routine WaitForMainMenu();

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void start() override;

private:
    int storedConsent() const;
    void storeConsent(int value);
    /// Starts the shared image load of `fileName` into `panel`; the path it used, or empty when the
    /// GameId was refused.
    std::string loadInto(const char* fileName, eng::Ref<eng::Object> panel, bool showWhileNoConsent = false);
};
