#include "engine/device/curl_library.h"

#include <dlfcn.h>

#include <bit>

namespace eng {

namespace {

// The soname the game is built against; libcurl has kept it through every compatible release.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
    CurlLibrary library{};
    std::string error;  // empty when the library is usable
};

template <typename Function>
bool bind(void* handle, const char* name, Function& function, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = std::string(kCurlSoname) + " has no " + name;
        return false;
    }
    function = std::bit_cast<Function>(symbol);
    return true;
}

Loaded load() {
    Loaded loaded;
    // Local binding: nothing else in the process sees libcurl's symbols, nor the ones it brings.
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        loaded.error = why != nullptr ? why : std::string("cannot open ") + kCurlSoname;
        return loaded;
    }
    CurlLibrary& l = loaded.library;
    std::string& e = loaded.error;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool bound =
        bind(handle, "curl_global_init", globalInit, e) && bind(handle, "curl_easy_init", l.easyInit, e) &&
        bind(handle, "curl_easy_setopt", l.easySetopt, e) && bind(handle, "curl_easy_getinfo", l.easyGetinfo, e) &&
        bind(handle, "curl_easy_cleanup", l.easyCleanup, e) && bind(handle, "curl_easy_strerror", l.easyStrerror, e) &&
        bind(handle, "curl_multi_init", l.multiInit, e) && bind(handle, "curl_multi_add_handle", l.multiAddHandle, e) &&
        bind(handle, "curl_multi_remove_handle", l.multiRemoveHandle, e) &&
        bind(handle, "curl_multi_perform", l.multiPerform, e) &&
        bind(handle, "curl_multi_info_read", l.multiInfoRead, e) &&
        bind(handle, "curl_multi_strerror", l.multiStrerror, e) &&
        bind(handle, "curl_multi_cleanup", l.multiCleanup, e);
    // libcurl wants this once per process before any handle.
    if (bound && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) e = "libcurl failed to initialise";
    return loaded;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string& error) {
    // Opened once, whichever thread asks first; the handle stays open until the process ends.
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace eng
