#pragma once

#include <curl/curl.h>

#include <string>

namespace unveil {

// libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH...), opened when the
// game makes its first request instead of when the process starts: they take some 9 MB of
// memory and a share of every start, and a game with no event server set never needs them.
// Opened once a process and never closed; curl's global state is set up with it.
class CurlLibrary {
 public:
  // The library named `soname`, opened on the first call for that name (from the frame thread:
  // a few milliseconds). Null, with `error` saying why, when it cannot be opened.
  static const CurlLibrary* open(const std::string& soname, std::string& error);

  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_url_strerror) url_strerror = nullptr;
  decltype(&curl_free) free = nullptr;

 private:
  CurlLibrary() = default;
  bool bind(void* handle, std::string& error);
};

}  // namespace unveil
