/*
 * Sends the request through an HTTP client and turns the client's callback into stream events.
 * Process() picks the client, drops any earlier request and keeps the new id, which Cancel() later
 * needs.
 */
#include "framework/network/Post.h"

#include "engine/runtime/Runtime.h"

#include <fmt/format.h>

namespace EventArchitecture {

Post::Post(std::string url) : Post(std::move(url), "0", {}) {}

Post::Post(std::string url, std::string postData, std::map<std::string, std::string> headers)
    : url_(std::move(url)), postData_(std::move(postData)), headers_(std::move(headers)) {}

Post::~Post() { Cancel(); }

void Post::Process() {
  engine::HttpClient* client = client_;
  if (!client && engine::Runtime::HasCurrent()) client = engine::Runtime::Current().Find<engine::HttpClient>();
  if (!client) {
    // Raised before Process() returns, with code 0.
    RaiseOnFail({fmt::format("POST {} failed: no HTTP client in the runtime", url_), 0});
    return;
  }
  Cancel();
  sentWith_ = client;
  std::weak_ptr<Post*> self = self_;
  request_ = client->Post(url_, postData_, headers_, [self](const engine::HttpResponse& response) {
    auto alive = self.lock();
    if (!alive) return;
    Post& post = **alive;
    // Cleared before raising, because a subscriber may call Process() again and the new id must
    // survive.
    post.request_ = 0;
    if (response.ok) {
      post.RaiseOnNext(response.body);
    } else {
      post.RaiseOnFail({response.error, response.status != 0 ? response.status : response.curlCode});
    }
  });
}

void Post::Dispose() {
  Cancel();
  NetworkOperation::Dispose();
}

void Post::Cancel() {
  // Goes to the client that issued the id; UseClient() may have changed client_ since.
  if (request_ && sentWith_) sentWith_->Cancel(request_);
  request_ = 0;
}

std::string Post::ToString() const { return fmt::format("HttpRequest: {} - {}: {}", "Post", "url", url_); }

}  // namespace EventArchitecture
