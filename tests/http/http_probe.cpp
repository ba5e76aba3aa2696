// One HttpGet from the command line, for the HTTP tests: prints what came back, or the error.
//
//     http_probe URL [ETAG [LAST_MODIFIED [MAX_BYTES [TOTAL_SECONDS]]]]
//
// Output: "status 200", "etag ...", "last-modified ...", "bytes N" and the body's first line,
// each on a line of its own; or "error: ..." with exit code 1.
#include <cstdio>
#include <string>

#include "platform/http.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 6) {
    std::fputs("usage: http_probe URL [ETAG [LAST_MODIFIED [MAX_BYTES [TOTAL_SECONDS]]]]\n",
               stderr);
    return 2;
  }
  quorvane::platform::HttpRequest request;
  request.url = argv[1];
  request.userAgent = "quorvane-http-probe/1";
  if (argc > 2) request.ifNoneMatch = argv[2];
  if (argc > 3) request.ifModifiedSince = argv[3];
  if (argc > 4) request.maxBytes = std::stoull(argv[4]);
  if (argc > 5) request.totalTimeoutSeconds = std::stol(argv[5]);
  request.connectTimeoutSeconds = 5;
  quorvane::platform::HttpResponse response;
  std::string error;
  if (!quorvane::platform::HttpGet(request, response, error)) {
    std::printf("error: %s\n", error.c_str());
    return 1;
  }
  const std::string firstLine = response.body.substr(0, response.body.find('\n'));
  std::printf("status %ld\netag %s\nlast-modified %s\nbytes %zu\nbody %s\n", response.status,
              response.etag.c_str(), response.lastModified.c_str(), response.body.size(),
              firstLine.c_str());
  return 0;
}
