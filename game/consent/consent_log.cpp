#include "game/consent/consent_log.h"

#include <string>

#include "engine/device/log.h"

namespace game {

void logFileNotFound(eng::Log& log, std::string_view error) { log.error("filenotfound " + eng::printable(error)); }

}  // namespace game
