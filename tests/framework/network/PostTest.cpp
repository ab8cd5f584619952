// The request operation against a real HTTP server on the loopback address
// that each test starts and stops itself; nothing leaves the machine.
#include "engine/http/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "framework/network/Post.h"
#include "support/LoopbackServer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using EventArchitecture::Post;
using http_test::LoopbackServer;
using ::testing::HasSubstr;

namespace {

// What one subscriber saw.
struct Seen {
  // Values are kept in arrival order, so a test that compares the whole vector also catches an
  // answer delivered twice.
  std::vector<std::string> values;
  std::optional<engine::StreamError> error;
  bool completed = false;
  // True as soon as anything has arrived. A value counts although the stream stays open after it,
  // so waiting on this ends at the first outcome of whatever kind, and the test then checks which
  // one it was.
  bool Ended() const { return error || !values.empty() || completed; }
};

class PostTest : public ::testing::Test {
 protected:
  // The three callbacks hold `seen` by reference, so a caller declares its Seen before the
  // subscription and keeps it alive while frames can still deliver.
  engine::Subscription Watch(Post& post, Seen& seen) {
    return post.Subscribe(engine::Observer<std::string>{[&seen](const std::string& v) { seen.values.push_back(v); },
                                                        [&seen](const engine::StreamError& e) { seen.error = e; },
                                                        [&seen] { seen.completed = true; }});
  }
  // Steps frames (real time passes for the network) until `done` or 5 s.
  template <class Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so an outcome that is already there returns
    // true without running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rt.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Declared before `http`, whose initializer calls into it; members are built in declaration
  // order.
  engine::Runtime rt;
  // The 300 ms timeout lies far below the 5 s of StepUntil, so a server that stays silent ends in
  // a stream error and not in a failed wait.
  engine::HttpClient& http = rt.AddSubsystem<engine::HttpClient>(engine::HttpClientOptions{std::chrono::milliseconds(300)});
};

TEST_F(PostTest, AnAnswerIsEmittedOnALaterFrameWithoutCompletingTheStream) {
  // Text beyond ASCII both ways.
  const std::string answer = "{\"name\":\"Z\xC3\xBC\x72ich \xE2\x9A\xA1 \xE9\x9B\xBB\xE6\xB1\xA0\"}";
  LoopbackServer server(LoopbackServer::Respond(200, answer));
  const std::string body = "{\"player\":\"J\xC3\xB6rg\"}";
  Post post(server.Url("/rank"), body, {{"Content-Type", "application/json"}});
  Seen seen;
  auto subscription = Watch(post, seen);
  post.Process();
  // No frame has run since Process, so anything seen here could only have been delivered from
  // within that call.
  EXPECT_FALSE(seen.Ended()) << "never inside Process";
  ASSERT_TRUE(StepUntil([&] { return seen.Ended(); }));
  EXPECT_EQ(seen.values, std::vector<std::string>{answer});
  EXPECT_FALSE(seen.error);
  EXPECT_FALSE(seen.completed);
  const std::string& request = server.Received();
  EXPECT_THAT(request, ::testing::StartsWith("POST /rank HTTP/1.1\r\n"));
  // The line breaks on both sides make this match a whole header line, not a piece of a longer
  // one.
  EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/json\r\n"));
  // The blank line closes the headers, so this checks that the body follows them byte for byte
  // with nothing after it.
  EXPECT_THAT(request, ::testing::EndsWith("\r\n\r\n" + body));
}

TEST_F(PostTest, FailuresEndTheStreamWithTheirReason) {
  struct Case {
    const char* name;
    long code;
    const char* reason;
  };
  // The code both selects the server to start and is the error code expected. 500 is the HTTP
  // status itself; 7 and 28 are reported when no HTTP answer came, for a refused connection and
  // for a timeout.
  const Case cases[] = {{"server error", 500, "HTTP 500"}, {"refused", 7, "failed"}, {"silent", 28, "failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One of the three is filled per case. They are declared outside the branches and before the
    // post, so the chosen one lives through the wait and is destroyed after the post.
    std::optional<LoopbackServer> server;
    std::optional<http_test::RefusingPort> refusing;
    std::optional<http_test::SilentServer> silent;
    std::string url;
    if (c.code == 500) {
      server.emplace(LoopbackServer::Respond(500, "broken"));
      url = server->Url("/");
    } else if (c.code == 7) {
      refusing.emplace();
      url = fmt::format("http://127.0.0.1:{}/", refusing->Port());
    } else {
      silent.emplace();  // bounded by the client's 300 ms timeout
      url = fmt::format("http://127.0.0.1:{}/", silent->Port());
    }
    Post post(url);
    Seen seen;
    auto subscription = Watch(post, seen);
    post.Process();
    ASSERT_TRUE(StepUntil([&] { return seen.Ended(); }));
    EXPECT_TRUE(seen.values.empty());
    ASSERT_TRUE(seen.error);
    EXPECT_EQ(seen.error->code, c.code);
    EXPECT_THAT(seen.error->message, HasSubstr(c.reason));
    EXPECT_THAT(seen.error->message, HasSubstr(url));
  }
}

TEST_F(PostTest, ASubscriberDisposedBeforeTheAnswerHearsNothingWhileOthersDo) {
  LoopbackServer server(LoopbackServer::Respond(200, "ok"));
  Post post(server.Url("/"));
  Seen gone, stays;
  auto first = Watch(post, gone);
  auto second = Watch(post, stays);
  post.Process();
  // The request is already under way and shared by both subscribers, so one of them leaving must
  // not cancel it for the other.
  first.Dispose();
  ASSERT_TRUE(StepUntil([&] { return stays.Ended(); }));
  EXPECT_EQ(stays.values, std::vector<std::string>{"ok"});
  EXPECT_FALSE(gone.Ended());
}

TEST_F(PostTest, DisposingOrDestroyingThePostCancelsTheRequest) {
  http_test::SilentServer silent;
  const std::string url = fmt::format("http://127.0.0.1:{}/", silent.Port());
  Seen seen;
  {
    Post post(url);
    post.Process();
    // Nobody has subscribed to this post: Process alone puts a request in the client.
    EXPECT_EQ(http.PendingCount(), 1u);
    Post other(url);
    other.Process();
    auto s = Watch(other, seen);
    other.Dispose();
    EXPECT_TRUE(other.IsDisposed());
    // Two requests were pending; disposing `other` takes its own away at once and leaves the one
    // of `post`.
    EXPECT_EQ(http.PendingCount(), 1u);
  }
  // Leaving the block destroyed `post` without a Dispose call, and that withdrew the last request.
  EXPECT_EQ(http.PendingCount(), 0u);
  // A few frames give a late callback the chance to show itself. `seen` lives outside the block so
  // that such a callback would still have a valid target.
  rt.StepFrames(3);
  EXPECT_FALSE(seen.Ended());
}

TEST(PostWithoutClientTest, FailsAtOnceAndKeepsItsTextForm) {
  engine::Runtime rt;
  Post post("http://127.0.0.1:9/");
  // A post built from a URL alone carries the text "0" as its body, not an empty string.
  EXPECT_EQ(post.PostData(), "0");
  EXPECT_TRUE(post.Headers().empty());
  EXPECT_EQ(post.ToString(), "HttpRequest: Post - url: http://127.0.0.1:9/");
  std::optional<engine::StreamError> error;
  post.Subscribe(engine::Observer<std::string>{{}, [&](const engine::StreamError& e) { error = e; }, {}});
  // No frame is stepped after this: without a client the error arrives inside Process, unlike
  // network failures, which the tests above wait for over later frames.
  post.Process();
  ASSERT_TRUE(error);
  EXPECT_THAT(error->message, HasSubstr("no HTTP client"));
}

}  // namespace
