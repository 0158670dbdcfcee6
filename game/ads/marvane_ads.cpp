/*
 * Holds the promotion data and moves it through its stages: Local, then AGlobal, then Global. A
 * local document enters through temp_parsingxml; a server's answer enters through init, is
 * deciphered and goes on to setDataObj. Both end in parse, which refills the lists and addresses
 * and advances Marvanklocal::xmltype. The stage at the time of parsing decides how a document is
 * read, so answers must arrive in stage order. isadIDS_loadcounter tells the polling side how the
 * last request ended.
 */
#include "game/ads/marvane_ads.h"

#include <stdexcept>

#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/math/random.h"
#include "game/ads/icon_cache.h"
#include "game/ads/marvanklocal.h"
#include "game/ads/network_handler.h"
#include "game/ads/promo_document.h"
#include "game/ads/string_cipher.h"
#include "game/ads/utils_sdk.h"
#include "game/app_settings/a_game_utils.h"
#include "game/app_settings/promo_addresses.h"

namespace QuorelAdSdk {

const std::string MarvaneAds::Quorrel_SDK_Version = "Version 1.10 Updated on 30/11/2019";
std::string MarvaneAds::dataObj;
bool MarvaneAds::isDataRead = false;
std::string MarvaneAds::packageName;
std::string MarvaneAds::UR;
std::string MarvaneAds::AUR;
std::string MarvaneAds::GUR;
std::vector<std::string> MarvaneAds::arrpackages;
std::vector<std::string> MarvaneAds::arlist;
const int MarvaneAds::ScreenOrientation_Landscape = 1;
const int MarvaneAds::ScreenOrientation_Portrait = 2;
int MarvaneAds::Current_ScreenOrientation = 1;
int MarvaneAds::isadIDS_loadcounter = 0;
pugi::xml_document MarvaneAds::xmlObj;
bool MarvaneAds::HaltEverything = false;

namespace {

// Puts the mutable statics above back to their starting values. A new static that is left out here
// would carry its value over a reset.
const eng::StaticReset reset([] {
    MarvaneAds::dataObj.clear();
    MarvaneAds::isDataRead = false;
    MarvaneAds::packageName.clear();
    MarvaneAds::UR.clear();
    MarvaneAds::AUR.clear();
    MarvaneAds::GUR.clear();
    MarvaneAds::arrpackages.clear();
    MarvaneAds::arlist.clear();
    MarvaneAds::Current_ScreenOrientation = MarvaneAds::ScreenOrientation_Landscape;
    MarvaneAds::isadIDS_loadcounter = 0;
    MarvaneAds::xmlObj.reset();
    MarvaneAds::HaltEverything = false;
});

// False also while no device is set, so isapppresent may use the pointer after this check alone.
bool onAndroid() { return UtilsSdk::device && UtilsSdk::device->app().platform() == eng::Platform::Android; }

// A required attribute of a document read in stage Local or Global; a missing one ends the parse.
std::string required(const pugi::xml_node& ids, const char* name) {
    const pugi::xml_attribute attribute = ids.attribute(name);
    if (!attribute) throw std::runtime_error(std::string("Promo document has no \"") + name + "\" attribute");
    return attribute.value();
}

// Android: the icon links of the promoted games that are not installed and whose package may name a
// cache file.
void listPromotedGames(const pugi::xml_node& ids, int count) {
    // Cleared for each "IDs" element, so the list comes from the last element read and is not
    // added up over documents.
    MarvaneAds::arlist.clear();
    // Attribute numbers start at 1: a count of 3 reads Package1, Package2 and Package3. A gap is
    // skipped without ending the loop, and a count of zero or less leaves the list empty.
    for (int i = 1; i <= count; ++i) {
        const pugi::xml_attribute package = ids.attribute(("Package" + std::to_string(i)).c_str());
        if (!package) continue;
        MarvaneAds::GUR = package.value();
        const std::optional<std::string> name = MarvaneAds::GetProductName(MarvaneAds::GUR);
        if (!name || MarvaneAds::isapppresent(*name)) continue;
        if (!game::IconCache::isPlainPackageName(*name)) {
            UtilsSdk::logError("Promoted game link \"" + MarvaneAds::GUR.substr(0, 200) +
                               "\" does not end in a plain package name; left out");
            continue;
        }
        MarvaneAds::arlist.push_back(MarvaneAds::GUR);
    }
}

}  // namespace

void MarvaneAds::setConfig(bool debugMode, std::string_view mpackageName, std::string_view AppName,
                           std::string_view AppBundleVersion, NetworkHandler& networkHandObj, int screen_Orientation) {
    Current_ScreenOrientation = screen_Orientation;
    UtilsSdk::logError("KWP SDK::" + Quorrel_SDK_Version);
    // Checked again at each configuration, so being offline for one request does not block a later
    // one.
    HaltEverything = !UtilsSdk::isInternetConnected();
    UtilsSdk::isDebugOn = debugMode;
    if (HaltEverything) {
        // Being offline is reported like a failed request, so the code polling the counter moves
        // on instead of waiting for an answer that was never asked for.
        isadIDS_loadcounter = 1;
        UtilsSdk::logError("KWP SDK::Internet not Available. Dont Expect any ads.");
        return;
    }
    networkHandObj.seturl();
    packageName = mpackageName;
    networkHandObj.setPackage(mpackageName);
    AdIDs::AppName = AppName;
    AdIDs::AppBundleID = AppBundleVersion;
}

void MarvaneAds::init(const std::optional<std::string>& data) {
    if (HaltEverything) return;
    if (!data) {
        isadIDS_loadcounter = 1;
        UtilsSdk::logError(std::to_string(isadIDS_loadcounter));
        return;
    }
    // Set before parsing because parse reads it: in stage AGlobal a nonzero counter moves the
    // stage to Global and is then zeroed. Set afterwards, the stage would stay put. The last log
    // line therefore shows 0 after a fully read account document, and 2 after a global one.
    isadIDS_loadcounter = 2;
    try {
        setDataObj(game::decipherPromoDocument(*data, AGameUtils::Cipher_Passwords.reveal()));
    } catch (const std::exception&) {
        UtilsSdk::logError("Ads Not Initialized");
    }
    UtilsSdk::logError(std::to_string(isadIDS_loadcounter));
}

void MarvaneAds::setDataObj(const std::string& obj) {
    // The account document has already set the flag, so it is dropped here to let the global
    // document through the check below.
    if (Marvanklocal::xmltype == XML::Global) isDataRead = false;
    if (HaltEverything) return;
    UtilsSdk::logError("Setting Data for Parsing.");
    if (isDataRead) {
        UtilsSdk::logError("Data Already Set..:");
        return;
    }
    dataObj = obj;
    // Raised before parse, so a document whose parsing throws still counts as read in stage
    // AGlobal.
    isDataRead = true;
    UtilsSdk::logError("isadIDS_loadcounter  " + std::to_string(isadIDS_loadcounter));
    parse();
    UtilsSdk::logError("Successfully Read::::");
}

// Skips the isDataRead and HaltEverything checks and leaves isDataRead alone, so the account
// document can still be taken after the local one. A missing required attribute throws through to
// the caller.
void MarvaneAds::temp_parsingxml(const std::string& obj) {
    dataObj = obj;
    parse();
}

void MarvaneAds::parse() {
    // A document that does not read (or is refused) leaves the previous one in place.
    if (std::optional<std::string> refusal = game::readPromoDocument(dataObj, xmlObj)) UtilsSdk::logError(*refusal);

    switch (Marvanklocal::xmltype) {
        case XML::Global:
            UtilsSdk::logError("]]]]]]]]]]]]]]]]]]]]]]]]]]GGGLLLOOOBBBAAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
        case XML::Local:
            UtilsSdk::logError("]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
        case XML::AGlobal:
            UtilsSdk::logError("]]]]]]]]]]]]]]]]]]]]]]]]]   AACCOOUUNNTT ]]]]]]]]]]]]]]]]]]]]]]]]]]");
            break;
    }

    for (const pugi::xml_node& ids : xmlObj.document_element().children("IDs")) {
        UtilsSdk::logInfo("NativeGameLinkPopupList    - - - - -XML AGlobal - - - - - - ");
        const int count = ids.attribute("NativePopupCount").as_int(0);
        AdIDs::NativePopupCount = count;
        UtilsSdk::logInfo("AdIDs.NativePopupCount = " + std::to_string(count));
        // The clamp keeps a negative count from becoming a huge size: -1 gives no slots. A missing
        // count reads as 0.
        arrpackages.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());

        if (onAndroid()) {
            listPromotedGames(ids, count);
        } else {
            UtilsSdk::logError("Else Android AdIcon");
        }

        if (Marvanklocal::xmltype == XML::Local || Marvanklocal::xmltype == XML::Global) {
            // The lists above are already replaced at this point, so a missing attribute leaves
            // the new lists in place with the stage unchanged.
            AGameUtils::MORE_APPS_DN = required(ids, "DN");
            UR = required(ids, "UR");
            AUR = required(ids, "AUR");
            if (Marvanklocal::xmltype == XML::Local) {
                // Configured addresses win over the local document's only; a global document's own
                // values stand.
                if (!game::PromoAddresses::global.empty()) UR = game::PromoAddresses::global;
                if (!game::PromoAddresses::account.empty()) AUR = game::PromoAddresses::account;
            }
        }

        // The stage is tested anew for each "IDs" element, so a second element in one document is
        // read in the stage the first one moved to.
        if (Marvanklocal::xmltype == XML::Global) {
            UtilsSdk::logError("Globalxml type complete");
        } else if (Marvanklocal::xmltype == XML::Local) {
            UtilsSdk::logError("XML Type Changed Local to AGlobal");
            Marvanklocal::xmltype = XML::AGlobal;
        } else if (isadIDS_loadcounter != 0) {
            Marvanklocal::xmltype = XML::Global;
            // Back to "no answer yet" for the global request. If the account's 2 stayed,
            // Marvanklocal::update would start the icon pre-load without waiting for the global
            // answer.
            isadIDS_loadcounter = 0;
            UtilsSdk::logError("Acount type complete");
        }
    }
}

std::optional<std::string> MarvaneAds::getaddsurlpackage(eng::Random& random) {
    if (arrpackages.empty()) return std::nullopt;
    return arrpackages[static_cast<std::size_t>(random.range(0, static_cast<int>(arrpackages.size())))];
}

bool MarvaneAds::isapppresent(std::string_view appname) {
    if (!onAndroid()) return false;
    return UtilsSdk::device->packageManager().getPackageInfo(appname, 0).has_value();
}

// "icons/org.sample.game.png" gives "org.sample.game": only the last extension is cut. The two
// characters may stand anywhere, so "a.b/icon" gives "icon", and a link ending in "/" gives an
// empty name, not nothing.
std::optional<std::string> MarvaneAds::GetProductName(std::string_view link) {
    UtilsSdk::logError("getstringname     " + std::string(link));
    if (link.find('/') == std::string_view::npos || link.find('.') == std::string_view::npos) return std::nullopt;
    std::string_view name = link.substr(link.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace QuorelAdSdk
