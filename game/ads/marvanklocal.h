#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/time/routine.h"
#include "game/ads/marvane_ads.h"
#include "game/ads/network_handler.h"

namespace eng {
class Texture;
}

namespace QuorelAdSdk {

/// Drives the promotion data of a run: the first one to start reads the packaged local ID document,
/// then asks the maker's server for the account document and the global document, and hands the icon
/// links to the pre-loader ("LoadAdIcon"). The whole sequence gets `scenetime` seconds of game time.
/// Every one that starts sets the time scale to 1, loads the loading text and the disclaimer picture
/// and probes the internet.
class Marvanklocal : public QuorrelNetworkHandlerDelegate {
public:
    static XML xmltype;
    /// The last one created.
    static eng::Ref<Marvanklocal> Marvanklocal_ins;
    /// The stages may still run in this run of the program.
    static bool onetimecall;
    /// The per-frame driver is active.
    static bool onetimetimer;

    bool firstcheck = false;   // the account request may be sent
    bool secondcheck = false;  // the pre-loader may be started
    bool thirdcheck = false;   // the global request may be sent
    /// Seconds of game time since this one started.
    float time = 0;
    /// Time-out of the whole sequence.
    float scenetime = 10;
    std::string filePath;
    /// The local document's text, first enciphered, then plain.
    std::string result;
    std::string imagePath;
    std::string loadtextPath;
    std::vector<std::string> loading_Words;
    /// The connectivity probe's answer.
    bool NetConnected = false;
    /// The disclaimer picture, once loaded; nothing draws it.
    std::shared_ptr<eng::Texture> disclaimer;

    /// Gives the sequence `settime` more seconds.
    void setnextscentimer(float settime) { scenetime += settime; }

    void NetworkCallFailure(std::string errorMsg) override;
    void NetworkCallSuccess(std::string data) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    eng::Routine readLocalDocument();
    eng::Routine loadLoadingText();
    eng::Routine loadDisclaimer();
    eng::Routine probeInternet();
    void sendRequest();
    void startPreloader(const char* before, const char* after);

    // The handlers of the requests this one sent; their waits run as this component's routines, so a
    // copy of the component starts with none.
    struct Handlers {
        Handlers() = default;
        Handlers(const Handlers&) {}
        Handlers& operator=(const Handlers&) { return *this; }
        std::vector<std::unique_ptr<NetworkHandler>> list;
    };
    Handlers handlers_;
};

}  // namespace QuorelAdSdk
