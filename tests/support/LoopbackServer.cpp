/*
 * Plain blocking sockets carry one HTTP exchange. The LoopbackServer constructor binds and listens
 * before it starts the thread, so a client can connect as soon as the constructor returns. The
 * thread then accepts, reads the request, sends the canned response and closes. The received bytes
 * pass between the threads without a lock, so a test may read them only after the join in
 * Received(). RefusingPort and SilentServer share the bind helper but start no thread.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace http_test {
namespace {

// Bound to 127.0.0.1 on an ephemeral port; returns the socket and sets `port`.
int BindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname then writes the chosen one back into the
  // address, in network byte order.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

// Complete once the headers and Content-Length bytes of body have arrived.
bool RequestComplete(const std::string& data) {
  const size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  size_t length = 0;
  // The 16 skipped characters are the header's name, colon and space. Without the header the body
  // counts as empty. If the blank line starts at byte 60 and the length is 5, the request is
  // complete at 69 bytes.
  const size_t at = data.find("Content-Length: ");
  if (at != std::string::npos && at < end) length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
  return data.size() >= end + 4 + length;
}

}  // namespace

LoopbackServer::LoopbackServer(std::string response) : response_(std::move(response)) {
  listener_ = BindLoopback(port_);
  if (::listen(listener_, 1) != 0) throw std::runtime_error("listen failed");
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  // The thread still polls the listener, so it has to end before the socket closes. With no client
  // this takes up to five seconds.
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

const std::string& LoopbackServer::Received() {
  if (thread_.joinable()) thread_.join();
  return received_;
}

std::string LoopbackServer::Respond(int status, const std::string& body) {
  return fmt::format(
      "HTTP/1.1 {} Canned\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
      status, body.size(), body);
}

void LoopbackServer::Serve() {
  // Bounded waits: a client that never comes must not hang the test run.
  if (!WaitReadable(listener_, 5000)) return;
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  char buffer[4096];
  // The five seconds start again after each piece received. A client that stops halfway still gets
  // the response.
  while (!RequestComplete(received_) && WaitReadable(client, 5000)) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received_.append(buffer, static_cast<size_t>(n));
  }
  for (size_t sent = 0; sent < response_.size();) {
    // A send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed
    // connection an error return instead of a signal that would end the test process.
    const ssize_t n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(client);
}

RefusingPort::RefusingPort() { socket_ = BindLoopback(port_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

SilentServer::SilentServer() {
  if (::listen(socket_, 4) != 0) throw std::runtime_error("listen failed");
}

}  // namespace http_test
