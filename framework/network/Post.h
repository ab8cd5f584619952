#pragma once
// An HTTP POST as a NetworkOperation: Process() sends `postData` (UTF-8) with
// `headers` to `url` through the runtime's HttpClient; the response body is
// emitted as one value (the stream is not completed after it), a transport
// failure or an HTTP error status ends the stream with an error that carries
// the reason and, in `code`, the HTTP status (or libcurl's code when no
// response came). Nothing is logged or retried.
//
// Disposing, or destroying the Post, cancels a request still under way; a
// Post therefore must not outlive the client it was sent with.
#include "engine/http/HttpClient.h"
#include "framework/network/NetworkOperation.h"

#include <map>
#include <memory>
#include <string>

namespace EventArchitecture {

class Post final : public NetworkOperation<std::string> {
 public:
  // Body "0" and no headers.
  explicit Post(std::string url);
  Post(std::string url, std::string postData, std::map<std::string, std::string> headers);
  ~Post() override;

  const std::string& Url() const { return url_; }
  const std::string& PostData() const { return postData_; }
  const std::map<std::string, std::string>& Headers() const { return headers_; }

  // Uses the current runtime's HttpClient unless one is given.
  void UseClient(engine::HttpClient* client) { client_ = client; }

  void Process() override;
  void Dispose() override;
  // "HttpRequest: Post - url: <url>".
  std::string ToString() const override;

 private:
  void Cancel();

  std::string url_;
  std::string postData_;
  std::map<std::string, std::string> headers_;
  engine::HttpClient* client_ = nullptr;
  engine::HttpClient* sentWith_ = nullptr;
  engine::HttpRequestId request_ = 0;
  // The client's callback may come after this Post is gone; it checks this first.
  std::shared_ptr<Post*> self_ = std::make_shared<Post*>(this);
};

}  // namespace EventArchitecture
