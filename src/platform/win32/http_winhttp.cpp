// HttpGet through WinHTTP, the system's own HTTP stack: certificates checked against the
// system's store, the system's proxy settings, redirects followed by WinHTTP itself up to the
// limit given. WinHTTP has time-outs per step only, so the whole request is also held to its
// total time between reads.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/http.h"
#include "platform/win32/system_message.h"

namespace quorvane::platform {

namespace {

struct InternetHandle {
  HINTERNET handle = nullptr;
  ~InternetHandle() {
    if (handle != nullptr) WinHttpCloseHandle(handle);
  }
};

std::wstring Wide(std::string_view text) {
  const std::u16string units = AnsiToWide(text);
  return std::wstring(units.begin(), units.end());
}

std::string Narrow(const std::wstring& text) {
  return WideToAnsi(std::u16string(text.begin(), text.end()));
}

// A header of the final answer, or empty.
std::string Header(HINTERNET request, DWORD which) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  value.resize(size / sizeof(wchar_t));
  return Narrow(value);
}

bool Fail(std::string& error) {
  const DWORD code = GetLastError();
  error = code == ERROR_WINHTTP_TIMEOUT ? std::string("no answer in time") : SystemMessage(code);
  return false;
}

using Clock = std::chrono::steady_clock;

// Where the request goes: the host, its port, and the path with the query.
struct Target {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path;
  bool secure = false;
};

bool CrackUrl(const std::string& text, Target& target) {
  const std::wstring url = Wide(text);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
    return false;
  }
  target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  target.port = parts.nPort;
  target.path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return true;
}

void SetLimits(HINTERNET session, const HttpRequest& request) {
  const int connectMs = static_cast<int>(request.connectTimeoutSeconds * 1000);
  const int totalMs = static_cast<int>(request.totalTimeoutSeconds * 1000);
  WinHttpSetTimeouts(session, connectMs, connectMs, totalMs, totalMs);
  DWORD redirects = static_cast<DWORD>(request.maxRedirects);
  WinHttpSetOption(session, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                   sizeof(redirects));
}

bool Send(HINTERNET call, const HttpRequest& request) {
  std::wstring headers;
  if (!request.ifNoneMatch.empty())
    headers += L"If-None-Match: " + Wide(request.ifNoneMatch) + L"\r\n";
  if (!request.ifModifiedSince.empty())
    headers += L"If-Modified-Since: " + Wide(request.ifModifiedSince) + L"\r\n";
  return WinHttpSendRequest(call, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            headers.empty() ? 0 : static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA,
                            0, 0, 0) &&
         WinHttpReceiveResponse(call, nullptr);
}

void ReadHeaders(HINTERNET call, HttpResponse& response) {
  DWORD status = 0;
  DWORD size = sizeof(status);
  WinHttpQueryHeaders(call, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
  response.status = static_cast<long>(status);
  response.etag = Header(call, WINHTTP_QUERY_ETAG);
  response.lastModified = Header(call, WINHTTP_QUERY_LAST_MODIFIED);
  response.contentType = Header(call, WINHTTP_QUERY_CONTENT_TYPE);
}

bool ReadBody(HINTERNET call, const HttpRequest& request, Clock::time_point deadline,
              HttpResponse& response, std::string& error) {
  const std::string length = Header(call, WINHTTP_QUERY_CONTENT_LENGTH);
  std::vector<char> buffer(64 * 1024);
  while (true) {
    if (Clock::now() > deadline) {
      error = "no whole answer within " + std::to_string(request.totalTimeoutSeconds) + " s";
      return false;
    }
    DWORD read = 0;
    if (!WinHttpReadData(call, buffer.data(), static_cast<DWORD>(buffer.size()), &read))
      return Fail(error);
    if (read == 0) break;
    if (response.body.size() + read > request.maxBytes) {
      error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
      return false;
    }
    response.body.append(buffer.data(), read);
  }
  if (!length.empty() && std::to_string(response.body.size()) != length) {
    error = "the answer was cut short of the length the server gave";
    return false;
  }
  return true;
}

}  // namespace

bool HttpGet(const HttpRequest& request, HttpResponse& response, std::string& error) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::seconds(request.totalTimeoutSeconds);
  response = HttpResponse{};
  Target target;
  if (!CrackUrl(request.url, target)) {
    error = "not an http or https address";
    return false;
  }
  InternetHandle session{WinHttpOpen(Wide(request.userAgent).c_str(),
                                     WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0)};
  if (session.handle == nullptr) return Fail(error);
  SetLimits(session.handle, request);
  InternetHandle connection{WinHttpConnect(session.handle, target.host.c_str(), target.port, 0)};
  if (connection.handle == nullptr) return Fail(error);
  InternetHandle call{WinHttpOpenRequest(connection.handle, L"GET", target.path.c_str(), nullptr,
                                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                         target.secure ? WINHTTP_FLAG_SECURE : 0)};
  if (call.handle == nullptr || !Send(call.handle, request)) return Fail(error);
  ReadHeaders(call.handle, response);
  return ReadBody(call.handle, request, deadline, response, error);
}

}  // namespace quorvane::platform
