// A deciphered promo document (the local ID document, the account and the global one) read in each of
// the promotion client's stages, the way the client reads what its server sent.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/static_state.h"
#include "game/ads/marvane_ads.h"
#include "game/ads/marvanklocal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const QuorelAdSdk::XML stage :
         {QuorelAdSdk::XML::Local, QuorelAdSdk::XML::AGlobal, QuorelAdSdk::XML::Global}) {
        eng::resetStatics();
        QuorelAdSdk::Marvanklocal::xmltype = stage;
        try {
            QuorelAdSdk::MarvaneAds::temp_parsingxml(text);
        } catch (const std::runtime_error&) {
            // A document without a stage's required attribute ends the parse; the client moves on.
        }
    }
    return 0;
}
