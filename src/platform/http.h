// One HTTP GET, for the data updater: the system's own HTTP stack behind one call (libcurl on
// POSIX, WinHTTP on Windows), bounded in time, size and redirects, with the server's
// conditional headers, certificates checked against the system's store and proxies taken from
// the usual environment variables (http_proxy, https_proxy, no_proxy).
#pragma once

#include <cstdint>
#include <string>

namespace quorvane::platform {

struct HttpRequest {
  std::string url;
  std::string userAgent;
  std::string ifNoneMatch;      // an ETag from an earlier answer; empty: none
  std::string ifModifiedSince;  // a Last-Modified from an earlier answer; empty: none
  std::uint64_t maxBytes = 64u * 1024 * 1024;
  long connectTimeoutSeconds = 20;
  long totalTimeoutSeconds = 60;  // a stalled server ends the request within this
  long maxRedirects = 5;
};

struct HttpResponse {
  long status = 0;  // 200, 304, 404, ...
  std::string body;
  std::string etag;
  std::string lastModified;
  std::string contentType;
};

// Any answer of the server gives true, whatever its status; false when there is none to be had
// (no connection, a time-out, a certificate refused, a body cut short of its Content-Length,
// more than maxBytes, too many redirects), with a description in error. The description never
// holds the URL's query, where a key may travel.
bool HttpGet(const HttpRequest& request, HttpResponse& response, std::string& error);

}  // namespace quorvane::platform
