/*
 * Runs a loopback socket server so that tests can drive an HTTP client over real connections. The
 * constructor binds, listens and reads back its port before it starts the thread, so Url() is
 * usable as soon as construction ends. Run() takes one connection at a time and either passes it
 * to Serve() or keeps it open unread. Request lines go from that thread to the test under a mutex,
 * and a byte written to a pipe ends the loop.
 */
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests, on a thread of its own. It either
// answers every request with one fixed response, or accepts connections and never
// says a word (a server that hangs).
class LocalHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LocalHttpServer(Mode mode, std::string response = {}) : mode_(mode), response_(std::move(response)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which asks the system for a free one; getsockname below reads back its
        // choice.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
        // Started last, because Run() reads the socket, the mode and the pipe without a lock.
        thread_ = std::thread([this] { Run(); });
    }

    ~LocalHttpServer() {
        char stop = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &stop, 1);
        // Joining before the closes keeps Run() from polling a closed descriptor, and lets held_
        // be read here without a lock.
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // The request lines received, such as "GET /times.php HTTP/1.1".
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // A port on which nothing listens (it was bound a moment ago, then closed).
    static int ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    void Run() {
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            if (mode_ == Mode::Silent) {
                // Kept open so the client sees neither data nor an end of stream and must rely on
                // its own timeout.
                held_.push_back(client);
                continue;
            }
            Serve(client);
            ::close(client);
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[4096];
        // The headers may arrive in pieces, so reading goes on until the blank line that ends
        // them. Two seconds without data, an end of stream or an error gives up, and nothing is
        // recorded.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd fd{client, POLLIN, 0};
            if (::poll(&fd, 1, 2000) <= 0) return;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the answer is sent, so a test that has its response will also find
            // the request in Requests().
            requests_.push_back(request.substr(0, request.find("\r\n")));
        }
        std::string_view rest = response_;
        while (!rest.empty()) {
            // One send may take just part of the response. MSG_NOSIGNAL makes a client that hung
            // up an error return, where a SIGPIPE would end the test process.
            const ssize_t n = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    Mode mode_;
    std::string response_;
    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::vector<int> held_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};
