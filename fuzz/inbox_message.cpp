// One push inbox file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messaging/inbox.h"

// Passes the bytes to the inbox parser as a text view; the parsed message and error text are
// dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)plat::Inbox::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
