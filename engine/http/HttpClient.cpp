#include "engine/http/HttpClient.h"

#include <fmt/format.h>

#include <cctype>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// curl_global_init is not thread-safe and must run before any other curl
// call; the client is made on the main thread, so once here is enough.
CURLcode GlobalInit() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool SameHeaderName(const std::string& a, const char* b) {
  const std::string_view other(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  return true;
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

struct HttpClient::Request {
  HttpRequestId id = 0;
  std::string url;
  std::string body;
  std::string received;
  Callback onDone;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool inMulti = false;
  // Refused before it reached curl; delivered on the next update.
  std::optional<HttpResponse> refusal;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {}

// libcurl and its TLS library are loaded at the first request, not with the
// client: a game that sends nothing pays nothing for them.
bool HttpClient::EnsureStarted() {
  if (!multi_ && !startFailed_) {
    if (GlobalInit() == CURLE_OK) multi_ = curl_multi_init();
    startFailed_ = !multi_;
  }
  return multi_ != nullptr;
}

HttpClient::~HttpClient() {
  CancelAll();
  if (multi_) curl_multi_cleanup(multi_);
}

HttpRequestId HttpClient::Post(std::string url, std::string body, std::map<std::string, std::string> headers,
                               Callback onDone) {
  auto request = std::make_unique<Request>();
  Request& r = *request;
  r.id = nextId_++;
  r.url = std::move(url);
  r.body = std::move(body);
  r.onDone = std::move(onDone);
  requests_.emplace(r.id, std::move(request));

  auto refuse = [&r](CURLcode code, std::string why) {
    HttpResponse response;
    response.curlCode = code;
    response.error = fmt::format("POST {} failed: {}", r.url, why);
    r.refusal = std::move(response);
    return r.id;
  };

  bool hasExpect = false;
  for (const auto& [name, value] : headers) {
    // A line break would let the text start a header of its own.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return refuse(CURLE_BAD_FUNCTION_ARGUMENT, fmt::format("header \"{}\" has an invalid name or value", name));
    hasExpect = hasExpect || SameHeaderName(name, "Expect");
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    r.headers = curl_slist_append(r.headers, line.c_str());
  }
  // Without this curl asks for "100 Continue" before larger bodies and waits a second for it.
  if (!hasExpect) r.headers = curl_slist_append(r.headers, "Expect:");

  if (!EnsureStarted()) return refuse(CURLE_FAILED_INIT, "libcurl could not be initialised");
  r.easy = curl_easy_init();
  if (!r.easy) return refuse(CURLE_FAILED_INIT, "libcurl could not create a request");

  CURL* e = r.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Voltchain/" VOLTCHAIN_VERSION);
  // Loopback never goes through a proxy the environment may name.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Timeouts must not use SIGALRM in a game process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r.received);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &r);

  if (const CURLMcode added = curl_multi_add_handle(multi_, e); added != CURLM_OK)
    return refuse(CURLE_FAILED_INIT, curl_multi_strerror(added));
  r.inMulti = true;
  return r.id;
}

void HttpClient::Cancel(HttpRequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  auto request = std::move(it->second);
  requests_.erase(it);
  Release(*request);
}

void HttpClient::OnUpdate() {
  if (requests_.empty()) return;
  std::vector<std::pair<HttpRequestId, HttpResponse>> finished;
  for (auto& [id, request] : requests_)
    if (request->refusal) finished.emplace_back(id, std::move(*request->refusal));

  if (multi_) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Request* request = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
      HttpResponse response;
      response.curlCode = message->data.result;
      curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(request->received);
      if (message->data.result != CURLE_OK) {
        const char* detail = request->errorBuffer[0] ? request->errorBuffer : curl_easy_strerror(message->data.result);
        response.error = fmt::format("POST {} failed: {}", request->url, detail);
      } else if (response.status >= 400) {
        response.error = fmt::format("POST {} answered HTTP {}", request->url, response.status);
      }
      response.ok = response.error.empty();
      finished.emplace_back(request->id, std::move(response));
    }
  }

  // Callbacks run after the bookkeeping, each on a request already removed, so
  // they may post or cancel freely; one cancelled by an earlier callback is skipped.
  for (auto& [id, response] : finished) {
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    auto request = std::move(it->second);
    requests_.erase(it);
    Release(*request);
    if (request->onDone) request->onDone(response);
  }
}

void HttpClient::OnQuit() { CancelAll(); }

void HttpClient::Release(Request& request) {
  if (request.inMulti) curl_multi_remove_handle(multi_, request.easy);
  request.inMulti = false;
  if (request.easy) curl_easy_cleanup(request.easy);
  request.easy = nullptr;
  curl_slist_free_all(request.headers);
  request.headers = nullptr;
}

void HttpClient::CancelAll() {
  auto pending = std::move(requests_);
  requests_.clear();
  for (auto& [id, request] : pending) Release(*request);
}

}  // namespace engine
