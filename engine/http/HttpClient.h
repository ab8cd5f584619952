#pragma once
// Non-blocking HTTP POST on libcurl's multi interface. Requests make progress
// and complete in OnUpdate, once per frame, without waiting on the network;
// callbacks therefore always run on the main thread, on a later frame than
// the Post that started them, never inside Post. A callback may post or
// cancel other requests. Pending requests are dropped, without callbacks,
// when the runtime quits or the client is destroyed.
#include "engine/http/HttpResponse.h"
#include "engine/runtime/Subsystem.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

using HttpRequestId = uint64_t;

struct HttpClientOptions {
  // Whole request, connecting included; a silent server fails with curl code 28.
  std::chrono::milliseconds timeout{30000};
  std::chrono::milliseconds connectTimeout{10000};
};

class HttpClient : public Subsystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Sends `body` as is (UTF-8 text in practice) with `headers`. Only http and
  // https URLs are accepted; a header name or value holding a line break is
  // refused. Such refusals reach `onDone` as failures on the next update.
  HttpRequestId Post(std::string url, std::string body, std::map<std::string, std::string> headers,
                     Callback onDone);
  // The callback will not run. Unknown or finished ids are ignored.
  void Cancel(HttpRequestId id);
  size_t PendingCount() const { return requests_.size(); }

  void OnUpdate() override;
  void OnQuit() override;

 private:
  struct Request;
  bool EnsureStarted();
  void Release(Request& request);
  void CancelAll();

  HttpClientOptions options_;
  CURLM* multi_ = nullptr;
  bool startFailed_ = false;
  HttpRequestId nextId_ = 1;
  std::map<HttpRequestId, std::unique_ptr<Request>> requests_;
};

}  // namespace engine
