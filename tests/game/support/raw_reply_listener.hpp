// A listener on 127.0.0.1 at a free port that answers every connection with fixed bytes,
// whatever they are (not HTTP, or HTTP no client should take), then closes it: for the
// server client's handling of replies that are not well-formed HTTP. It reads the request
// first (up to the end of its headers and a little more), so the client sees the reply.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <string>
#include <thread>

class RawReplyListener {
 public:
  explicit RawReplyListener(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawReplyListener() {
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);  // ends the accept
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  RawReplyListener(const RawReplyListener&) = delete;
  RawReplyListener& operator=(const RawReplyListener&) = delete;

  int port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tile"; }
  int Connections() const { return connections_.load(); }

 private:
  void Serve() {
    while (!stopping_) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      ++connections_;
      std::string request;
      char buf[4096];
      // The whole request, so closing with unread bytes does not reset the connection
      // before the client has read the reply.
      while (!Complete(request)) {
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      for (std::size_t done = 0; done < reply_.size();) {
        const ssize_t n = ::send(c, reply_.data() + done, reply_.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client gave up on it
        done += std::size_t(n);
      }
      ::close(c);
    }
  }

  static bool Complete(const std::string& request) {
    const std::size_t end = request.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::string head = request.substr(0, end);
    for (char& ch : head) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    const std::size_t at = head.find("content-length:");
    const std::size_t body = at == std::string::npos ? 0 : std::stoul(head.substr(at + 15));
    return request.size() >= end + 4 + body;
  }

  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};
