// A tiny HTTP/1.1 server for the web-request tests: listens on 127.0.0.1 at a port the system
// picks, serves one connection at a time on a thread of its own and answers each request with
// what the test's handler returns for the request target (path and query). Every reply closes
// its connection. A reply can be delayed, cut short or sent without a declared length.
//
// It is bounded: it serves at most kMaxConnections connections, reads at most kMaxHead bytes of
// a request head, and gives up on a peer that stalls for a couple of seconds. The destructor
// (or Stop) ends it, also in the middle of a delay, and joins its thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct LoopbackReply {
    enum class Framing {
        ContentLength,   // a declared length and the whole body
        CloseDelimited,  // no declared length: the body ends when the connection closes
        CutShort,        // the whole length declared, half the body sent, then closed
        NoReply,         // the connection is closed without a byte of reply
    };
    int status = 200;
    std::string body = {};
    std::vector<std::pair<std::string, std::string>> headers = {};  // extra header lines
    std::chrono::milliseconds delay{0};                             // before anything is sent
    Framing framing = Framing::ContentLength;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackReply(const std::string& target)>;
    static constexpr int kMaxConnections = 256;
    static constexpr std::size_t kMaxHead = 64 * 1024;

    explicit LoopbackHttpServer(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 64) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listener);
            listener = -1;
            return;
        }
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        Stop();
        if (listener >= 0) ::close(listener);
    }

    // Stops serving (also in the middle of a delay) and waits for the server's thread.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Listening() const { return listener >= 0; }
    int Port() const { return port; }
    // "http://127.0.0.1:PORT" followed by `target` ("/path?query").
    std::string Url(std::string_view target = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(target);
    }
    // How many replies went out whole (a client that stops a transfer makes this fall short).
    int WholeReplies() const {
        std::lock_guard lock(mutex);
        return wholeReplies;
    }
    // The request targets received so far, in order.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex);
        return targets;
    }

private:
    bool Stopping() const {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void Serve() {
        for (int served = 0; served < kMaxConnections && !Stopping();) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            ++served;
            timeval limit{2, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            Answer(peer);
            ::close(peer);
        }
    }

    void Answer(int peer) {
        std::string head;
        char chunk[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (head.size() > kMaxHead) return;
            const ssize_t got = ::recv(peer, chunk, sizeof chunk, 0);
            if (got <= 0) return;
            head.append(chunk, static_cast<std::size_t>(got));
            // Not HTTP at all (a TLS hello, for instance): hang up at once.
            if (!std::isupper(static_cast<unsigned char>(head[0]))) return;
        }
        // "GET /path?query HTTP/1.1"
        const auto firstSpace = head.find(' ');
        const auto secondSpace = head.find(' ', firstSpace + 1);
        if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
        const std::string target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        {
            std::lock_guard lock(mutex);
            targets.push_back(target);
        }

        const LoopbackReply reply = handler(target);
        if (reply.delay.count() > 0 && !Delay(peer, reply.delay)) return;
        if (reply.framing == LoopbackReply::Framing::NoReply) return;

        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                          "\r\nConnection: close\r\n";
        for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        if (reply.framing != LoopbackReply::Framing::CloseDelimited) {
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        }
        out += "\r\n";
        if (reply.framing == LoopbackReply::Framing::CutShort) {
            out.append(reply.body, 0, reply.body.size() / 2);
        } else {
            out += reply.body;
        }
        SendAll(peer, out);
    }

    // Waits before replying; false when the server stops or the client hangs up meanwhile
    // (a client that gave up must not hold the server, which serves one connection at a time).
    bool Delay(int peer, std::chrono::milliseconds delay) {
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
            {
                std::unique_lock lock(mutex);
                if (wake.wait_for(lock, std::chrono::milliseconds(20),
                                  [this] { return stopping; })) {
                    return false;
                }
            }
            pollfd watch{peer, POLLIN | POLLRDHUP, 0};
            if (::poll(&watch, 1, 0) > 0) {
                char byte;
                if ((watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) ||
                    ::recv(peer, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
                    return false;
                }
            }
        }
        return true;
    }

    void SendAll(int peer, std::string_view data) {
        while (!data.empty() && !Stopping()) {
            const ssize_t sent =
                ::send(peer, data.data(), std::min<std::size_t>(data.size(), 65536), MSG_NOSIGNAL);
            if (sent <= 0) return;  // the client went away (for instance, it stopped the transfer)
            data.remove_prefix(static_cast<std::size_t>(sent));
        }
        if (!data.empty()) return;
        // Only a plain close counts: a reset would mean the client dropped unread data.
        ::shutdown(peer, SHUT_WR);
        std::lock_guard lock(mutex);
        ++wholeReplies;
    }

    static std::string Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 302:
                return "Found";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    mutable std::mutex mutex;  // guards stopping, targets and wholeReplies
    std::condition_variable wake;
    bool stopping = false;
    std::vector<std::string> targets;
    int wholeReplies = 0;
    std::thread thread;
};

}  // namespace testsupport
