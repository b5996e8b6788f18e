/*
 * Loads libcurl at run time and fills a table of function pointers from it. The result for each
 * library name, success or failure, is stored for the life of the process, so later calls return
 * the same pointer or the same error without trying again.
 */
#include "platform/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace unveil {

namespace {

// The outcome for one name: either a library, or null and the reason.
struct Opened {
  std::unique_ptr<CurlLibrary> library;
  std::string error;
};

template <class F>
bool bindOne(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  // Only the first missing name is kept, as later failures find the error already set.
  if (!out && error.empty()) error = std::string("no ") + name + " in it";
  return out != nullptr;
}

}  // namespace

bool CurlLibrary::bind(void* handle, std::string& error) {
  bool ok = true;
  ok &= bindOne(handle, "curl_easy_init", easy_init, error);
  ok &= bindOne(handle, "curl_easy_cleanup", easy_cleanup, error);
  ok &= bindOne(handle, "curl_easy_setopt", easy_setopt, error);
  ok &= bindOne(handle, "curl_easy_getinfo", easy_getinfo, error);
  ok &= bindOne(handle, "curl_easy_strerror", easy_strerror, error);
  ok &= bindOne(handle, "curl_multi_init", multi_init, error);
  ok &= bindOne(handle, "curl_multi_cleanup", multi_cleanup, error);
  ok &= bindOne(handle, "curl_multi_add_handle", multi_add_handle, error);
  ok &= bindOne(handle, "curl_multi_remove_handle", multi_remove_handle, error);
  ok &= bindOne(handle, "curl_multi_perform", multi_perform, error);
  ok &= bindOne(handle, "curl_multi_info_read", multi_info_read, error);
  ok &= bindOne(handle, "curl_multi_strerror", multi_strerror, error);
  ok &= bindOne(handle, "curl_url", url, error);
  ok &= bindOne(handle, "curl_url_set", url_set, error);
  ok &= bindOne(handle, "curl_url_get", url_get, error);
  ok &= bindOne(handle, "curl_url_cleanup", url_cleanup, error);
  ok &= bindOne(handle, "curl_url_strerror", url_strerror, error);
  ok &= bindOne(handle, "curl_free", free, error);
  return ok;
}

const CurlLibrary* CurlLibrary::open(const std::string& soname, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, Opened> opened;
  // Held through loading and curl's global setup, so a second thread asking meanwhile waits for
  // the finished entry.
  std::lock_guard lock(mutex);
  auto [it, first] = opened.try_emplace(soname);
  Opened& entry = it->second;
  if (first) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
    // library's symbols from being used to resolve those of libraries loaded afterwards.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      entry.error = why ? why : "cannot open " + soname;
    } else {
      // The constructor is private, so std::make_unique could not call it.
      std::unique_ptr<CurlLibrary> library(new CurlLibrary());
      std::string missing;
      auto globalInit = reinterpret_cast<decltype(&curl_global_init)>(dlsym(handle, "curl_global_init"));
      // Curl's global setup runs only once every function was found. If curl_url_strerror were
      // absent, the message would end in "no curl_url_strerror in it".
      if (!library->bind(handle, missing) || !globalInit) {
        entry.error = soname + " is not a usable libcurl: " + (missing.empty() ? "no curl_global_init in it" : missing);
      } else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        entry.error = "libcurl failed to start";
      } else {
        entry.library = std::move(library);
      }
    }
  }
  error = entry.error;
  // The map keeps ownership and its entries are never erased, so the pointer stays valid for
  // callers to hold.
  return entry.library.get();
}

}  // namespace unveil
