#pragma once
// A small HTTP server on 127.0.0.1 (a free port) inside the test process, for the
// collector and the remote configuration. Answers come from a handler the test sets;
// every request's body is kept.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quill::sdk::testing {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};
    std::vector<std::pair<std::string, std::string>> headers;
    bool hold = false;  // took the request, and answers only once release() is called
  };
  static Answer holding() {
    Answer a;
    a.hold = true;
    return a;
  }
  static Answer with(int status, std::string body = "{}") {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
  }
  using Handler = std::function<Answer(const std::string& method, const std::string& path, const std::string& body)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(req.body);
        a = handler_(req.method, req.path, req.body);
      }
      if (a.delay.count() > 0) std::this_thread::sleep_for(a.delay);
      if (a.hold) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return releasedAll_; });
      }
      res.status = a.status;
      for (const auto& [k, v] : a.headers) res.set_header(k, v);
      res.set_content(a.body, a.contentType.c_str());
    };
    server_.set_keep_alive_max_count(1);  // one request per connection: stop() never waits on an idle one
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from the bind on: early requests wait in its backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalHttpServer() {
    release();
    server_.stop();
    thread_.join();
  }
  // Lets every held request (and every later one) be answered.
  void release() {
    {
      std::lock_guard lock(mutex_);
      releasedAll_ = true;
    }
    released_.notify_all();
  }
  // Waits up to `timeout` for `count` requests to have arrived.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (requestCount() < count) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::size_t requestCount() const {
    std::lock_guard lock(mutex_);
    return bodies_.size();
  }
  void setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool releasedAll_ = false;
  Handler handler_;
  std::vector<std::string> bodies_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// An address on 127.0.0.1 where nothing listens (a port that was free a moment ago), so
// a connection is refused at once.
inline std::string deadAddress(const std::string& path = "/") {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

}  // namespace quill::sdk::testing
