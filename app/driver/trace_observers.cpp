#include "app/driver/trace_observers.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/media/media_events.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "platform/analytics_service/analytics_service.h"

namespace app {

void putPrefValue(TraceFields& fields, const eng::PrefValue& value) {
    fields["type"] = eng::prefTypeName(eng::prefType(value));
    std::visit([&](const auto& v) { fields["value"] = v; }, value);
}

TraceObservers::TraceObservers(eng::Runtime& runtime, Trace& trace, LineFilter keep) {
    eng::Log& log = runtime.log();
    auto traceLine = [&trace, keep](const eng::LogLine& line) {
        if (keep && !keep(line)) return;
        trace.write("log", {{"level", eng::logLevelName(line.level)}, {"text", line.text}});
    };
    for (const eng::LogLine& line : log.setUpLines()) traceLine(line);  // frame 0: before the run began
    connections_.push_back(log.addSink(traceLine));

    connections_.push_back(runtime.clock().timeScaleChanged.connect([&trace](float value) {
        trace.write("timescale", {{"value", value}});
    }));
    connections_.push_back(runtime.scenes().sceneLoaded.connect([&trace](eng::Scene* scene) {
        trace.write("scene", {{"event", "loaded"}, {"index", scene->buildIndex()}, {"name", scene->name()}});
    }));

    eng::Device& device = runtime.device();
    connections_.push_back(
        device.prefs().writes().connect([&trace](const std::string& key, const eng::PrefValue& value) {
            TraceFields fields = {{"key", key}};
            putPrefValue(fields, value);
            trace.write("pref", fields);
        }));
    connections_.push_back(device.requests().completed().connect([&trace](const eng::RequestResult& result) {
        TraceFields fields = {{"url", result.url}};
        if (result.error.empty()) {
            fields["status"] = result.status;
        } else {
            fields["error"] = result.error;
        }
        trace.write("http", fields);
    }));
    connections_.push_back(device.links().opened().connect([&trace](const std::string& url) {
        trace.write("link", {{"url", url}});
    }));
    connections_.push_back(
        device.feedbackMailPlugin().instance().sent().connect([&trace](const eng::FeedbackMail& mail) {
            trace.write("mail", {{"productName", mail.productName},
                                 {"packageName", mail.packageName},
                                 {"emailVersion", mail.emailVersion},
                                 {"emailId", mail.emailId}});
        }));
    connections_.push_back(device.app().quitting().connect([&trace] { trace.write("quit"); }));

    if (auto* media = runtime.services().find<eng::MediaEvents>()) {
        connections_.push_back(media->audio.connect([&trace](const eng::AudioEvent& event) {
            trace.write(
                "sound",
                {{"event", eng::audioEventKindName(event.kind)}, {"clip", event.clip}, {"object", event.object}});
        }));
    }
    if (auto* analytics = runtime.services().find<plat::AnalyticsService>()) {
        connections_.push_back(analytics->sent().connect([&trace](const std::string& name) {
            trace.write("analytics", {{"name", name}});
        }));
    }
    if (auto* ads = runtime.services().find<plat::AdsMediation>()) {
        connections_.push_back(ads->called().connect([&trace](const plat::AdCallRecord& call) {
            TraceFields fields = {{"call", plat::adCallName(call.call)}};
            if (call.index) fields["index"] = *call.index;
            if (!call.object.empty()) fields["object"] = call.object;
            if (call.consent) fields["consent"] = *call.consent;
            trace.write("ad", fields);
        }));
    }
}

}  // namespace app
