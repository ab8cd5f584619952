#pragma once
// The outcome of one HTTP request, as delivered to its callback.
#include <string>

namespace engine {

struct HttpResponse {
  // The HTTP status; 0 when no response arrived.
  long status = 0;
  // The response body, also for a failure status (an error page, an error object).
  std::string body;
  // The request reached the server and the status is below 400.
  bool ok = false;
  // Why it failed; empty when ok.
  std::string error;
  // libcurl's result (CURLE_OK = 0 unless the transport failed), e.g. 7 when
  // nothing listens at the address, 28 on timeout.
  long curlCode = 0;
};

}  // namespace engine
