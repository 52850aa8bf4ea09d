/*
 * Gives tests a time service whose answer they choose. The constructor opens the socket and starts
 * a thread, Url tells the client where to connect, and the thread reads one request, writes the
 * body and ends. The destructor waits for that thread.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

// A one-shot HTTP server on 127.0.0.1 that answers a single GET with `body`.
// It gives up after a few seconds if nobody connects.
class LoopbackTimeService {
public:
    explicit LoopbackTimeService(std::string body) : body_(std::move(body)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, which getsockname reports below.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, since Serve uses the listening socket at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackTimeService() {
        // Joined before the close, because the thread may still be polling this socket. Without a
        // client this takes up to five seconds.
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/times.php"; }

private:
    void Serve() {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 5000) <= 0) return;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[2048];
        std::string request;
        // A request may arrive in pieces; the blank line marks the end of its headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 5000) <= 0) break;
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body_;
        (void)!write(client, answer.data(), answer.size());
        close(client);
    }

    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};
