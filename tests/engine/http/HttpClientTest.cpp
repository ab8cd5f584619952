/*
 * Runs the HTTP client against small servers on the local machine and checks what its callbacks
 * receive. Post returns with the callback still outstanding; the network proceeds in real time and
 * the callback runs on the main thread during a later step, so tests must keep stepping until a
 * result arrives. A response tells transport failures, given as a curl code, from HTTP failures,
 * given by the status. Cancelling or quitting drops a request without calling back.
 */
#include "engine/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "engine/runtime/Runtime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace engine;
using http_test::LoopbackServer;
using http_test::RefusingPort;
using http_test::SilentServer;
using ::testing::HasSubstr;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  // Steps frames (real time passes for the network) until `done` or 5 s.
  template <class Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so a result that arrives on the last step still
    // counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rt.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Posts and steps until the callback ran; the response it got.
  HttpResponse PostAndWait(const std::string& url, std::string body = "0",
                           std::map<std::string, std::string> headers = {}) {
    std::optional<HttpResponse> got;
    http.Post(url, std::move(body), std::move(headers), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(StepUntil([&] { return got.has_value(); })) << "no response within 5 s";
    // EXPECT_TRUE does not stop the test, so after a timeout an empty response is returned instead
    // of reading an empty optional.
    return got.value_or(HttpResponse{});
  }

  Runtime rt;
  HttpClient& http = rt.AddSubsystem<HttpClient>();
};

TEST_F(HttpClientTest, PostSendsBodyAndHeadersAndDeliversTheResponseOnALaterFrameOnTheMainThread) {
  LoopbackServer server(LoopbackServer::Respond(200, "{\"rank\":12}"));
  // Large enough that curl would otherwise stop to ask for "100 Continue".
  const std::string body =
      "{\"score\":5,\"name\":\"Z\xC3\xBC\x72ich \xE2\x9A\xA1\",\"pad\":\"" + std::string(1100 * 1024, '.') + "\"}";
  std::optional<HttpResponse> got;
  std::thread::id calledOn;
  http.Post(server.Url("/report"), body, {{"Content-Type", "application/json"}, {"X-Run", "7"}, {"X-Empty", ""}},
            [&](const HttpResponse& r) {
              got = r;
              calledOn = std::this_thread::get_id();
            });
  EXPECT_FALSE(got) << "never inside Post";
  EXPECT_EQ(http.PendingCount(), 1u);
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));

  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->curlCode, 0);
  EXPECT_EQ(got->body, "{\"rank\":12}");
  EXPECT_EQ(got->error, "");
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(http.PendingCount(), 0u);

  const std::string& request = server.Received();
  const size_t headerEnd = request.find("\r\n\r\n");
  ASSERT_NE(headerEnd, std::string::npos);
  // The + 2 keeps the line break that ends the last header, so the patterns below match whichever
  // header comes last.
  const std::string head = request.substr(0, headerEnd + 2);
  EXPECT_THAT(head, ::testing::StartsWith("POST /report HTTP/1.1\r\n"));
  EXPECT_THAT(head, HasSubstr("\r\nContent-Type: application/json\r\n"));
  EXPECT_THAT(head, HasSubstr("\r\nX-Run: 7\r\n"));
  // libcurl takes a plain "X-Empty:" as a request to leave the header out, so sending an empty
  // value needs a form of its own.
  EXPECT_THAT(head, HasSubstr("\r\nX-Empty:\r\n"));
  EXPECT_THAT(head, HasSubstr(fmt::format("\r\nContent-Length: {}\r\n", body.size())));
  EXPECT_THAT(head, ::testing::Not(HasSubstr("100-continue")));
  // Compared as a bool so that a failure does not print more than a megabyte of body; the + 4
  // skips the blank line after the headers.
  EXPECT_TRUE(request.compare(headerEnd + 4, std::string::npos, body) == 0) << "the body arrived altered";
}

TEST_F(HttpClientTest, AnHttpErrorStatusIsAFailureWithTheBodyKept) {
  LoopbackServer server(LoopbackServer::Respond(500, "database on fire"));
  const HttpResponse r = PostAndWait(server.Url("/"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 500);
  // Code 0 means the transfer itself worked; the status alone makes this a failure.
  EXPECT_EQ(r.curlCode, 0);
  EXPECT_EQ(r.body, "database on fire");
  EXPECT_THAT(r.error, HasSubstr("HTTP 500"));
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithCurlCode7AndACallbackMayPostAgain) {
  RefusingPort port;
  const std::string url = fmt::format("http://127.0.0.1:{}/", port.Port());
  std::vector<HttpResponse> got;
  http.Post(url, "0", {}, [&](const HttpResponse& first) {
    got.push_back(first);
    // The second request is made while the client is still delivering the first response, so
    // delivery has to cope with new requests.
    http.Post(url, "0", {}, [&](const HttpResponse& second) { got.push_back(second); });
  });
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
  for (const HttpResponse& r : got) {
    EXPECT_FALSE(r.ok);
    // 7 is libcurl's code for a failed connect; without a reply there is no status, hence the 0
    // below.
    EXPECT_EQ(r.curlCode, 7);
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.error, HasSubstr(url));
  }
}

TEST_F(HttpClientTest, UnsafeRequestsAreRefusedWithoutSendingAndReportedOnALaterFrame) {
  struct Case {
    const char* name;
    std::string url;
    std::map<std::string, std::string> headers;
    long curlCode;
  };
  // In libcurl 43 stands for a bad function argument and 1 for an unsupported protocol. A line
  // break or colon inside a header would change how the header lines are split.
  const Case cases[] = {
      {"line break in a value", "http://127.0.0.1:9/", {{"X-Run", "7\r\nX-Admin: 1"}}, 43},
      {"line break in a name", "http://127.0.0.1:9/", {{"X-Run\nX-Admin", "1"}}, 43},
      {"colon in a name", "http://127.0.0.1:9/", {{"X-Run: 1", "1"}}, 43},
      {"not http", "file:///etc/hostname", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> got;
    http.Post(c.url, "0", c.headers, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->curlCode, c.curlCode);
    EXPECT_EQ(got->body, "");
  }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  RefusingPort port;
  int calls = 0;
  const auto id = http.Post(fmt::format("http://127.0.0.1:{}/", port.Port()), "0", {}, [&](const HttpResponse&) {
    ++calls;
  });
  bool other = false;
  // A second request to the same port acts as a marker: once it has called back, the cancelled one
  // has had a comparable chance to do so.
  http.Post(fmt::format("http://127.0.0.1:{}/", port.Port()), "0", {}, [&](const HttpResponse&) { other = true; });
  http.Cancel(id);
  http.Cancel(id);
  // A repeated cancel and an unrelated id must leave the other request running.
  http.Cancel(12345);
  ASSERT_TRUE(StepUntil([&] { return other; }));
  rt.StepFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(HttpClientTimeoutTest, ASilentServerTimesOutAndQuitDropsWhatIsPending) {
  SilentServer server;
  Runtime rt;
  auto& http = rt.AddSubsystem<HttpClient>(HttpClientOptions{std::chrono::milliseconds(200)});
  const std::string url = fmt::format("http://127.0.0.1:{}/", server.Port());
  std::optional<HttpResponse> timedOut;
  http.Post(url, "0", {}, [&](const HttpResponse& r) { timedOut = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!timedOut && std::chrono::steady_clock::now() < deadline) {
    rt.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(timedOut);
  EXPECT_FALSE(timedOut->ok);
  // 28 is libcurl's code for an operation that timed out.
  EXPECT_EQ(timedOut->curlCode, 28);

  bool called = false;
  http.Post(url, "0", {}, [&](const HttpResponse&) { called = true; });
  // One step is expected to take far less than the 200 ms limit, so Quit finds this request still
  // pending.
  rt.Step();
  rt.Quit();
  EXPECT_EQ(http.PendingCount(), 0u);
  EXPECT_FALSE(called);
}

}  // namespace
