#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace eng {
class Random;
}

namespace QuorelAdSdk {

class NetworkHandler;

/// The stage of the promotion data: the packaged local document, the global document and the account
/// document from the maker's server.
enum class XML { Local = 0, Global = 1, AGlobal = 2 };

/// The promotion data of this run and the operations that configure the requests and read the
/// documents. Everything is static: the data lives for the whole run, across scenes.
class MarvaneAds {
public:
    static const std::string Quorrel_SDK_Version;

    /// The last deciphered document.
    static std::string dataObj;
    /// A server document has been parsed and is not parsed again.
    static bool isDataRead;
    static std::string packageName;
    /// Address of the global document.
    static std::string UR;
    /// Address of the account document.
    static std::string AUR;
    /// The last icon link read.
    static std::string GUR;
    /// One empty slot per promoted game; nothing fills them.
    static std::vector<std::string> arrpackages;
    /// Icon links of the promoted games not installed on the device (filled on Android only).
    static std::vector<std::string> arlist;
    static const int ScreenOrientation_Landscape;
    static const int ScreenOrientation_Portrait;
    static int Current_ScreenOrientation;
    /// 0 no server answer yet, 1 the last request failed or the internet was unreachable, 2 the last
    /// request brought a document.
    static int isadIDS_loadcounter;
    /// The last document read.
    static pugi::xml_document xmlObj;
    /// The internet was unreachable at configuration.
    static bool HaltEverything;

    /// Configures the stage's request and sends it when the internet is reachable.
    static void setConfig(bool debugMode, std::string_view mpackageName, std::string_view AppName,
                          std::string_view AppBundleVersion, NetworkHandler& networkHandObj, int screen_Orientation);
    /// Takes a server outcome: a body, or nothing for a failure.
    static void init(const std::optional<std::string>& data);
    /// Parses a deciphered server document, once.
    static void setDataObj(const std::string& obj);
    /// Parses a deciphered local document, always.
    static void temp_parsingxml(const std::string& obj);
    /// A uniformly drawn entry of `arrpackages` (from the run's seeded `random`), or nothing when it is
    /// empty.
    static std::optional<std::string> getaddsurlpackage(eng::Random& random);
    /// Whether the platform's package manager knows `appname` (Android only; false elsewhere).
    static bool isapppresent(std::string_view appname);
    /// The package name of an icon link: the last path segment without its extension; nothing for a
    /// link without both "/" and ".".
    static std::optional<std::string> GetProductName(std::string_view link);

private:
    static void parse();
};

}  // namespace QuorelAdSdk
