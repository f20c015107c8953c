#pragma once
// A TCP relay between a client and a real server on this machine, for tests of what the
// network does to a session: it passes every byte both ways until told otherwise. Cut
// after a marker: once the client sends bytes holding `marker`, they reach the server,
// the server's answer does not reach the client, and both sockets close a moment later
// (the server has done the work; the client never hears of it). Stall: nothing more goes
// either way on the sessions open, as when a network hangs; new sessions still pass.
#include <QString>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CuttingProxy {
public:
    explicit CuttingProxy(int serverPort) : m_serverPort(serverPort) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_listen, 16);
        socklen_t n = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        m_accepting = std::thread([this] { acceptAll(); });
    }
    ~CuttingProxy() {
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_accepting.join();
        std::vector<std::thread> relays;
        {
            std::lock_guard lock(m_mutex);
            relays.swap(m_relays);
        }
        for (std::thread& t : relays) t.join();
    }
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    int port() const { return m_port; }
    // The same URI through the relay.
    QString through(const QString& uri) const {
        QUrl url(uri);
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(m_port);
        return url.toString();
    }
    void cutAfter(const std::string& marker) {
        std::lock_guard lock(m_mutex);
        m_marker = marker;
    }
    void stall() { m_stalled = true; }
    // Sessions the relay cut so far.
    int cuts() const { return m_cuts; }

private:
    void acceptAll() {
        for (;;) {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client < 0 || m_stop) {
                if (client >= 0) close(client);
                return;
            }
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(uint16_t(m_serverPort));
            if (connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                close(client);
                close(server);
                continue;
            }
            // A session opened while stalled is a cancel request or a new session: it passes.
            const bool stalledBefore = m_stalled;
            std::lock_guard lock(m_mutex);
            m_relays.emplace_back([this, client, server, stalledBefore] { relay(client, server, stalledBefore); });
        }
    }
    void relay(int client, int server, bool stalledBefore) {
        char buf[65536];
        bool cut = false;
        std::string seen;
        for (;;) {
            if (m_stop) break;
            if (m_stalled && !stalledBefore) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(p, 2, 50) <= 0) continue;
            if (p[0].revents) {
                const ssize_t n = recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                send(server, buf, size_t(n), MSG_NOSIGNAL);
                std::string marker;
                {
                    std::lock_guard lock(m_mutex);
                    marker = m_marker;
                }
                seen.append(buf, size_t(n));
                if (seen.size() > 4096) seen.erase(0, seen.size() - 4096);
                if (!marker.empty() && seen.find(marker) != std::string::npos) {
                    cut = true;
                    break;
                }
            }
            if (p[1].revents) {
                const ssize_t n = recv(server, buf, sizeof buf, 0);
                if (n <= 0) break;
                send(client, buf, size_t(n), MSG_NOSIGNAL);
            }
        }
        if (cut) {
            // The server reads and does what it was sent before it sees the end.
            ++m_cuts;
            shutdown(client, SHUT_RDWR);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        close(client);
        close(server);
    }

    int m_serverPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<int> m_cuts{0};
    std::mutex m_mutex;
    std::string m_marker;
    std::thread m_accepting;
    std::vector<std::thread> m_relays;
};
