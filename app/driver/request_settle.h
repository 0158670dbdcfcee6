#pragma once

#include <chrono>

namespace eng {
class Requests;
}

namespace app {

/// Runs no frame until every pending file and web request has completed, their completions reported
/// between frames (the driver's `netwait`). Returns false when some are still pending after `limit` of
/// real time.
///
/// Frames take far less than a network answer does; holding the frames while the answers come makes a
/// run against a server play as on a device whose network keeps up, the same every time.
bool settleRequests(eng::Requests& requests, std::chrono::seconds limit = std::chrono::seconds(30));

}  // namespace app
