#pragma once
// A one-shot HTTP server on 127.0.0.1 for the client tests: it accepts one
// connection, reads one request, answers with a canned response and records
// what it received. It runs on a thread of its own, which is fine in a test;
// the game's code never sees it.
#include <string>
#include <thread>

namespace http_test {

class LoopbackServer {
 public:
  // `response` is sent as is; see Respond() for a well-formed one.
  explicit LoopbackServer(std::string response);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Waits for the server thread to finish; the raw request bytes.
  const std::string& Received();

  static std::string Respond(int status, const std::string& body);

 private:
  void Serve();
  int listener_ = -1;
  int port_ = 0;
  std::string response_;
  std::string received_;
  std::thread thread_;
};

// A port on 127.0.0.1 that is bound but never listens: connecting is refused.
// Kept bound so no other test can take the port meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 protected:
  int socket_ = -1;
  int port_ = 0;
};

// Listens, so a connection completes, but never accepts or answers.
class SilentServer : public RefusingPort {
 public:
  SilentServer();
};

}  // namespace http_test
