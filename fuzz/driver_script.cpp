// A headless run's script.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/driver/script.h"

// Copies the bytes into a string stream for the script parser and drops whatever script comes
// back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)app::parseScript(in);
    return 0;
}
