#include "app/driver/trace.h"

#include "engine/time/clock.h"

namespace app {

void Trace::write(std::string_view kind, const TraceFields& fields) {
    TraceFields record = TraceFields::object();
    record["frame"] = clock_.frameCount();
    record["t"] = clock_.time();
    record["rt"] = clock_.unscaledTime();
    record["kind"] = kind;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) record[key] = value;
    // Replace invalid UTF-8 rather than throw: a log line may carry bytes from a damaged file.
    out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace app
