#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

/// The libcurl entry points the web requests use. libcurl is opened when the first web request is
/// made, not when the program starts: it brings some thirty protocol, TLS and authentication libraries
/// with it, which a run that never asks the web for anything has no use for.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_strerror) multiStrerror;
    decltype(&curl_multi_cleanup) multiCleanup;
};

/// libcurl, opened and initialised (curl_global_init) on the first call and kept for the rest of the
/// process; null when it cannot be had, with `error` saying why (every later call says the same).
const CurlLibrary* curlLibrary(std::string& error);

}  // namespace eng
