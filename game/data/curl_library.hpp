// libcurl, loaded when the first request is made instead of with the program: it brings
// two dozen libraries of its own (TLS, Kerberos, LDAP, SSH, IDN, HTTP/2) and its global
// set-up starts the TLS library, all of which a run that never reaches a server skips.
// One table of the functions the transport calls, with libcurl's own signatures.
#pragma once
#include <curl/curl.h>

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_wakeup)(CURLM* multi);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* easy);
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* text);
  void (*slist_free_all)(curl_slist* list);
};

// The table, loading the library and running its global set-up on the first call (from
// any thread); null, the reason logged, when it or one of its functions is missing or the
// set-up fails. Stays loaded once loaded.
const CurlLibrary* curlLibrary();
