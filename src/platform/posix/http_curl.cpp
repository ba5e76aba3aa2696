// HttpGet through libcurl's easy interface. libcurl takes proxies from the environment by
// itself, checks certificates against the system's store by default, and tells a body cut
// short of its Content-Length (CURLE_PARTIAL_FILE).
#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/http.h"

namespace quorvane::platform {

namespace {

struct Transfer {
  HttpResponse* response;
  std::uint64_t maxBytes;
  bool tooLarge = false;
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->response->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer->response->body.append(data, bytes);
  return bytes;
}

bool HeaderIs(std::string_view line, std::string_view name, std::string& value) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  }
  line.remove_prefix(name.size() + 1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
    line.remove_prefix(1);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
    line.remove_suffix(1);
  value.assign(line);
  return true;
}

// Headers of every answer on the way (redirects included) come here; the last one's stay.
std::size_t TakeHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* response = static_cast<Transfer*>(user)->response;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    response->etag.clear();
    response->lastModified.clear();
    response->contentType.clear();
  }
  HeaderIs(line, "etag", response->etag) ||
      HeaderIs(line, "last-modified", response->lastModified) ||
      HeaderIs(line, "content-type", response->contentType);
  return size * count;
}

}  // namespace

bool HttpGet(const HttpRequest& request, HttpResponse& response, std::string& error) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  response = HttpResponse{};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 curl_easy_cleanup);
  if (!curl) {
    error = "cannot start an HTTP request";
    return false;
  }
  Transfer transfer{&response, request.maxBytes};
  char message[CURL_ERROR_SIZE] = "";
  curl_slist* headers = nullptr;
  if (!request.ifNoneMatch.empty())
    headers = curl_slist_append(headers, ("If-None-Match: " + request.ifNoneMatch).c_str());
  if (!request.ifModifiedSince.empty())
    headers = curl_slist_append(headers, ("If-Modified-Since: " + request.ifModifiedSince).c_str());
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                               curl_slist_free_all);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, request.maxRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // gzip or deflate on the wire, undone here
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, TakeHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      error = "no whole answer within " + std::to_string(request.totalTimeoutSeconds) + " s";
    } else if (code == CURLE_PARTIAL_FILE) {
      error = "the answer was cut short of the length the server gave";
    } else {
      error = message[0] != '\0' ? message : curl_easy_strerror(code);
    }
    return false;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return true;
}

}  // namespace quorvane::platform
