/*
 * Fetches the promo document of the current stage and turns the answer into one success or failure
 * call on the delegate. The address depends on the static Marvanklocal::xmltype, so the stage must
 * be set before seturl, and seturl called before setPackage or SendRequest. The wait runs as a
 * routine of the delegate.
 */
#include "game/ads/network_handler.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/ads/marvane_ads.h"
#include "game/ads/marvanklocal.h"
#include "game/ads/promo_limits.h"
#include "game/ads/utils_sdk.h"

namespace QuorelAdSdk {

void NetworkHandler::seturl() {
    switch (Marvanklocal::xmltype) {
        case XML::Global: url = MarvaneAds::UR; break;
        case XML::AGlobal: url = MarvaneAds::AUR; break;
        case XML::Local: break;
    }
}

// Without a connection only a log line is written; the delegate hears neither success nor failure.
void NetworkHandler::setPackage(std::string_view /*packageName*/) {
    if (UtilsSdk::isInternetConnected()) {
        SendRequest();
    } else {
        UtilsSdk::logError("Internet Not Available...");
    }
}

void NetworkHandler::SendRequest() {
    // The delegate is cleared once an answer is in, so a handler that has delivered its outcome
    // sends nothing more.
    if (!networkDelegate) return;
    std::unique_ptr<eng::Request> request = networkDelegate->runtime().device().requests().web(url);
    UtilsSdk::Log("URL is: " + url);
    networkDelegate->startRoutine(awaitAnswer(std::move(request)));
}

eng::Routine NetworkHandler::awaitAnswer(std::unique_ptr<eng::Request> request) {
    co_await eng::until(*request);
    QuorrelNetworkHandlerDelegate* delegate = networkDelegate;
    // Cleared before the callback, so a second answer still under way finds null and is dropped.
    networkDelegate = nullptr;
    if (!delegate) co_return;
    if (!request->succeeded()) {
        UtilsSdk::Log("WWW Error: " + request->error());
        // The size test comes before the text search, so an oversized body is not scanned; exactly
        // 262144 bytes still passes.
        delegate->NetworkCallFailure(request->error());
    } else if (request->text().size() > game::kMaxPromoDocumentBytes) {
        // Refused before it is deciphered: a body this size is no promo document and would cost frames.
        UtilsSdk::logError("Promo answer of " + url + " is " + std::to_string(request->text().size()) +
                           " bytes, more than the " + std::to_string(game::kMaxPromoDocumentBytes) +
                           " a document may have; not read");
        delegate->NetworkCallFailure("Answer too large");
    } else if (request->text().find("site-info") != std::string_view::npos) {
        UtilsSdk::Log("URL is: " + url);
        delegate->NetworkCallFailure("No Ad File Found");
    } else {
        UtilsSdk::Log("WWW Ok!: " + std::string(request->text()));
        delegate->NetworkCallSuccess(std::string(request->text()));
    }
}

}  // namespace QuorelAdSdk
