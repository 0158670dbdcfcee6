/*
 * Runs the promotion sequence from a scene component. awake works out the file paths and start
 * launches the loading routines, one of which parses the local document and so moves the stage to
 * AGlobal. From then on update polls the stage and the answer counter each frame: it requests the
 * account document, then the global one, then starts the icon pre-load. Answers come back through
 * the two NetworkCall methods into MarvaneAds::init. The static flags keep a finished sequence
 * from starting again in a later scene.
 */
#include "game/ads/marvanklocal.h"

#include <exception>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/ui/texture.h"
#include "game/ads/load_ad_icon.h"
#include "game/ads/promo_document.h"
#include "game/ads/promo_limits.h"
#include "game/ads/string_cipher.h"
#include "game/ads/utils_sdk.h"
#include "game/app_settings/a_game_utils.h"
#include "game/app_settings/maker_folder.h"

namespace QuorelAdSdk {

// Shared by all instances: MarvaneAds::parse advances the stage, and update acts on it.
XML Marvanklocal::xmltype = XML::Local;
eng::Ref<Marvanklocal> Marvanklocal::Marvanklocal_ins;
bool Marvanklocal::onetimecall = true;
bool Marvanklocal::onetimetimer = true;

namespace {

const eng::StaticReset reset([] {
    Marvanklocal::xmltype = XML::Local;
    Marvanklocal::Marvanklocal_ins = nullptr;
    Marvanklocal::onetimecall = true;
    Marvanklocal::onetimetimer = true;
});

// The page the internet check fetches when the settings file names none: the local promo server's.
constexpr const char* kDefaultProbeUrl = "http://127.0.0.1:8517/";

void logFileNotFound(const std::string& error) { UtilsSdk::logInfo("filenotfound" + error); }

// The body of a packaged file or answer, or nothing (logged) when it is larger than any of the maker's
// files may be: deciphering it would stall the frame.
bool withinDocumentLimit(const eng::Request& request) {
    if (request.text().size() <= game::kMaxPromoDocumentBytes) return true;
    UtilsSdk::logError(request.url() + " is " + std::to_string(request.text().size()) + " bytes, more than the " +
                       std::to_string(game::kMaxPromoDocumentBytes) + " the maker's files may have; not read");
    return false;
}

}  // namespace

void Marvanklocal::awake() {
    Marvanklocal_ins = this;
    // Set before any document is parsed, since the Android check and the installed-app lookup in
    // MarvaneAds go through this pointer.
    UtilsSdk::device = &runtime().device();
    const game::MakerFolder folder(runtime());
    const bool android = folder.onAndroid();
    loadtextPath = android ? folder.path("LoadText.txt").value_or("")
                           : "file:///" + runtime().device().paths().packaged().string() + "/LoadText.txt";
    imagePath = folder.imagePath("Disclaimer.png").value_or("");
    // While the sequence is still open, a new instance starts over from the local document; once
    // it has ended, the stage reached is kept.
    if (onetimecall) {
        filePath = folder.path("UserDetails.xml").value_or("");
        xmltype = XML::Local;
    }
}

void Marvanklocal::start() {
    runtime().clock().setTimeScale(1);
    time = 0;
    // The routines run side by side and none waits for another, so their results may arrive in any
    // order.
    if (onetimecall) startRoutine(readLocalDocument());
    startRoutine(loadLoadingText());
    startRoutine(loadDisclaimer());
    startRoutine(probeInternet());
}

// Read through a request on every platform, so even a slow disk never holds a frame.
eng::Routine Marvanklocal::readLocalDocument() {
    const std::unique_ptr<eng::Request> request = runtime().device().requests().get(filePath);
    co_await eng::until(*request);
    if (!request->succeeded()) {
        logFileNotFound(request->error());
        co_return;
    }
    try {
        if (withinDocumentLimit(*request)) {
            result = std::string(request->text());
            result = game::decipherPromoDocument(result, AGameUtils::Cipher_Passwords.reveal());
            MarvaneAds::temp_parsingxml(result);
        }
        // Each check allows one step in update: firstcheck the account request, thirdcheck the
        // global request, secondcheck the end of the sequence. An oversized file also gets here,
        // but the stage is then still Local, for which update sends nothing.
        firstcheck = secondcheck = thirdcheck = true;
        onetimecall = true;
    } catch (const std::exception&) {
        UtilsSdk::logError("Ads Not Initialized");
    }
}

eng::Routine Marvanklocal::loadLoadingText() {
    const std::unique_ptr<eng::Request> request = runtime().device().requests().get(loadtextPath);
    co_await eng::until(*request);
    if (!request->succeeded()) {
        logFileNotFound(request->error());
        co_return;
    }
    if (!withinDocumentLimit(*request)) co_return;
    const std::string text =
        EncryptStringSample::StringCipher::Decrypt(request->text(), AGameUtils::Cipher_Passwords.reveal());
    loading_Words.clear();
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        // On the last line end is npos, and substr cuts the oversized length to what is left.
        // "a\nb" gives two entries, "a\n" gives "a" and an empty one, and an empty text gives a
        // single empty entry.
        loading_Words.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
}

eng::Routine Marvanklocal::loadDisclaimer() {
    const std::unique_ptr<eng::Request> request = runtime().device().requests().get(imagePath);
    co_await eng::until(*request);
    if (!request->succeeded()) {
        logFileNotFound(request->error());
        co_return;
    }
    // Decoded into a local first, so disclaimer changes only once the picture has loaded.
    auto picture = std::make_shared<eng::Texture>(1, 1);
    if (!picture->loadImage(request->bytes())) {
        logFileNotFound(imagePath + ": " + picture->lastError());
        co_return;
    }
    disclaimer = std::move(picture);
}

eng::Routine Marvanklocal::probeInternet() {
    const std::string& configured = runtime().device().settings().probeUrl;
    const std::unique_ptr<eng::Request> request =
        runtime().device().requests().get(configured.empty() ? kDefaultProbeUrl : configured);
    co_await eng::until(*request);
    // Keeps its earlier value until the request ends, so it says nothing about the connection
    // before that.
    NetConnected = request->succeeded();
    UtilsSdk::logInfo(std::string("NET (((((((((((((((((((((((((    = ") + (NetConnected ? "True" : "False"));
}

void Marvanklocal::update() {
    if (!onetimetimer) return;
    // The sequence has scenetime to finish. After that both static flags drop, and later instances
    // neither read the local document nor poll.
    if (time > scenetime) {
        onetimetimer = false;
        onetimecall = false;
        return;
    }
    time += runtime().clock().deltaTime();
    try {
        if (onetimecall && xmltype == XML::Global) {
            if (!MarvaneAds::UR.empty() && thirdcheck) {
                // Cleared before sending, so a throw from sendRequest is logged below and not
                // repeated every frame.
                thirdcheck = false;
                sendRequest();
            }
            UtilsSdk::logError("MarvaneAds.isadIDS_loadcounter   " + std::to_string(MarvaneAds::isadIDS_loadcounter));
            // When offline, sendRequest has just set the counter to 1, so the pre-load starts in
            // this same frame with the list already at hand. Otherwise the counter is 0 until the
            // global request is answered.
            if (MarvaneAds::isadIDS_loadcounter == 1 && secondcheck) {
                startPreloader("LoadAdIcon MarvaneAds.isadIDS_loadcounter  loadstart_upads ", nullptr);
            } else if (MarvaneAds::isadIDS_loadcounter == 2 && secondcheck) {
                startPreloader("LoadAdIcon Call loadAddsicon ", "MarvaneAds.isadIDS_loadcounter 2 loadstart_upads ");
            }
        } else if (onetimecall && xmltype == XML::AGlobal && !MarvaneAds::AUR.empty()) {
            // Sending and checking are separate branches, so a failed account request is noticed
            // in the next frame at the earliest.
            if (firstcheck) {
                firstcheck = false;
                sendRequest();
            } else if (MarvaneAds::isadIDS_loadcounter == 1 && secondcheck) {
                // The account request failed: the local document's list stands, with no pre-load.
                onetimecall = false;
                secondcheck = false;
            }
        }
    } catch (const std::exception& e) {
        UtilsSdk::logError(e.what());
    }
}

void Marvanklocal::startPreloader(const char* before, const char* after) {
    // Both flags drop before the object is looked up, so a scene without it logs the problem once
    // and not every frame.
    onetimecall = false;
    secondcheck = false;
    const std::string counter = std::to_string(MarvaneAds::isadIDS_loadcounter);
    // The counter is printed once: on this line when there is no closing message, otherwise on the
    // closing one.
    UtilsSdk::logError(after ? std::string(before) : before + counter);
    eng::Object* holder = scene().find("LoadAdIcon");
    LoadAdIcon* preloader = holder ? holder->getComponent<LoadAdIcon>() : nullptr;
    if (!preloader) {
        UtilsSdk::logError("No \"LoadAdIcon\" object in the scene; the promoted games' icons are not pre-loaded");
        return;
    }
    preloader->loadAddsicon();
    if (after) UtilsSdk::logError(after + counter);
}

void Marvanklocal::sendRequest() {
    runtime().device().app().setSleepTimeout(eng::App::kNeverSleep);
    // Each request gets its own handler, owned by the list so that it outlives this call while the
    // answer is pending. The reference passed below stays good when the list grows, since only the
    // owning pointers move.
    handlers_.list.push_back(std::make_unique<NetworkHandler>(*this));
    MarvaneAds::setConfig(false, AGameUtils::PACKAGE_NAME, AGameUtils::PRODUCT_NAME, "1", *handlers_.list.back(),
                          MarvaneAds::ScreenOrientation_Landscape);
}

// Nothing here says which request was answered; MarvaneAds goes by the current stage. That works
// because the global request is sent only after the account document has moved the stage on.
void Marvanklocal::NetworkCallSuccess(std::string data) {
    UtilsSdk::logError("NetworkCallSuccess");
    MarvaneAds::init(data);
}

// The error text is dropped: an empty optional makes init set the counter to 1, which update takes
// as a failed request.
void Marvanklocal::NetworkCallFailure(std::string /*errorMsg*/) { MarvaneAds::init(std::nullopt); }

}  // namespace QuorelAdSdk
