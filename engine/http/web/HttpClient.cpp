// The browser build's HttpClient: the game sends nothing over HTTP, and a
// page has no libcurl, so every request fails, on the next update as a
// refused one does on the desktop, saying so.
#include "engine/http/HttpClient.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace engine {

struct HttpClient::Request {
  Callback onDone;
  HttpResponse response;
};

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Post(std::string url, std::string, std::map<std::string, std::string>, Callback onDone) {
  auto request = std::make_unique<Request>();
  request->onDone = std::move(onDone);
  request->response.error = fmt::format("POST {} failed: the browser build of Voltchain has no HTTP client", url);
  const HttpRequestId id = nextId_++;
  requests_.emplace(id, std::move(request));
  return id;
}

void HttpClient::Cancel(HttpRequestId id) { requests_.erase(id); }

void HttpClient::OnUpdate() {
  // Taken out first: a callback may post or cancel.
  auto finished = std::exchange(requests_, {});
  for (auto& [id, request] : finished)
    if (request->onDone) request->onDone(request->response);
}

void HttpClient::OnQuit() { requests_.clear(); }

}  // namespace engine
