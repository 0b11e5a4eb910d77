// The time server program under clients that misbehave: half-closes, bare line feeds, requests that
// drip in, more connections than it serves, its descriptor limit, and a burst of connects while it is
// busy. Each case talks raw TCP to the program on a free loopback port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/raw_connection.h"
#include "support/time_server_process.h"

namespace tolvane {
namespace {

using test::TimeServerProcess;

constexpr const char* fixed_time = "2018-03-05 08:07:09";
constexpr std::string_view timer_request = "GET /prod/timer HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

using test::body_of;
using test::Connection;
using test::is_status;

TEST(TimeServerAbuse, AnswersACompleteRequestHoweverTheClientEndsItsSide) {
    TimeServerProcess server({"--answer", fixed_time});
    ASSERT_GT(server.port(), 0);
    // The half-close races the server's read of the request: many rounds catch a lost answer.
    for (int round = 0; round < 30; ++round) {
        Connection client(server.port());
        ASSERT_TRUE(client.send(timer_request));
        ::shutdown(client.fd(), SHUT_WR);
        const std::string answer = client.answer();
        ASSERT_TRUE(is_status(answer, 200)) << "round " << round << ": " << answer;
        EXPECT_EQ(body_of(answer), fixed_time);
    }
    // A request cut short by the half-close has nothing to answer: the server just closes.
    Connection partial(server.port());
    ASSERT_TRUE(partial.send("GET /prod/timer HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    ::shutdown(partial.fd(), SHUT_WR);
    EXPECT_EQ(partial.answer(), "");
}

TEST(TimeServerAbuse, TakesLineFeedsWithOrWithoutCarriageReturns) {
    TimeServerProcess server({"--answer", fixed_time, "--request-timeout", "1000"});
    ASSERT_GT(server.port(), 0);
    struct Case {
        const char* request;
        int status;
    };
    const Case cases[] = {
        {"GET /prod/timer HTTP/1.1\r\n\r\n", 200},
        {"GET /prod/timer HTTP/1.1\n\n", 200},
        {"GET /prod/timer HTTP/1.0\nHost: 127.0.0.1\nAccept: */*\n\n", 200},
        {"GET /prod/timer HTTP/1.1\r\nHost: 127.0.0.1\n\r\n", 200},
        {"GET /prod/timer HTTP/1.1\nHost: 127.0.0.1\r\n\n", 200},
        {"GET /elsewhere HTTP/1.1\n\n", 404},
        {"GET /prod/timer\n\n", 400},
        // No empty line yet: the head is not over, so the request runs out of time.
        {"GET /prod/timer HTTP/1.1\nHost: 127.0.0.1\n", 408},
        {"GET /prod/timer HTTP/1.1\n\r", 408},
    };
    for (const Case& c : cases) {
        Connection client(server.port());
        ASSERT_TRUE(client.send(c.request));
        const std::string answer = client.answer();
        EXPECT_TRUE(is_status(answer, c.status)) << c.request << " -> " << answer;
        if (c.status == 200) {
            EXPECT_EQ(body_of(answer), fixed_time) << c.request;
        }
    }
}

TEST(TimeServerAbuse, ARequestThatDripsInRunsOutOfTimeCountedFromTheAccept) {
    TimeServerProcess server({"--request-timeout", "400"});
    ASSERT_GT(server.port(), 0);
    Connection client(server.port());
    ASSERT_TRUE(client.send("GET /prod/timer HTTP/1.1\r\nX-Drip: "));
    // A byte every 100 ms would hold the connection for ever if each byte restarted the clock.
    bool ended = false;
    for (int drip = 0; drip < 40 && !ended; ++drip) {
        ended = client.readable(100);
        if (!ended)
            client.send("a");
    }
    ASSERT_TRUE(ended) << "still open after 40 drips";
    EXPECT_TRUE(is_status(client.answer(), 408));
}

TEST(TimeServerAbuse, RefusesConnectionsPastItsCapAtOnceAndServesAgainWhenOneEnds) {
    TimeServerProcess server({"--max-clients", "3", "--request-timeout", "30000"});
    ASSERT_GT(server.port(), 0);
    std::vector<Connection> held;
    for (int i = 0; i < 3; ++i) {
        held.emplace_back(server.port());
        ASSERT_TRUE(held.back().send("GET /prod"));
    }
    Connection excess(server.port());
    EXPECT_TRUE(is_status(excess.answer(), 503));

    // The first held one finishes; its place is free for a newcomer.
    ASSERT_TRUE(held[0].send("/timer HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(is_status(held[0].answer(), 200));
    Connection next(server.port());
    ASSERT_TRUE(next.send(timer_request));
    EXPECT_TRUE(is_status(next.answer(), 200));
}

// An answer given before the client is done sending must still reach it: the server reads what comes
// until the client's end rather than close on unread bytes, which the system turns into a reset.
TEST(TimeServerAbuse, ARefusalOrAHeadTooLargeIsAnsweredAndClosedWithoutAReset) {
    struct Case {
        const char* name;
        int status;
        int max_descriptors;
    };
    const Case cases[] = {
        {"full", 503, 0},
        {"descriptor limit", 503, 24},
        {"head too large", 431, 0},
    };
    const std::string huge_head =
        "GET /prod/timer HTTP/1.1\r\nX-Big: " + std::string(100 * 1024, 'a') + "\r\n\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeServerProcess server({"--max-clients", c.status == 503 && c.max_descriptors == 0 ? "2" : "1000",
                                  "--request-timeout", "30000"},
                                 c.max_descriptors);
        ASSERT_GT(server.port(), 0);
        std::vector<Connection> held;
        if (c.status == 503) {
            // Fill the server: the cap, or every descriptor it has.
            const int fill = c.max_descriptors == 0 ? 2 : c.max_descriptors;
            for (int i = 0; i < fill; ++i) {
                held.emplace_back(server.port());
                held.back().send("GET /prod");
            }
            ::usleep(200000);
        }
        for (int round = 0; round < 5; ++round) {
            Connection client(server.port());
            // The whole request is there before the server takes the connection or reads a byte of it.
            ASSERT_TRUE(client.send(c.status == 431 ? std::string_view(huge_head) : timer_request));
            const std::string answer = client.answer();
            EXPECT_TRUE(is_status(answer, c.status)) << "round " << round << ": " << answer.substr(0, 80);
            EXPECT_FALSE(client.was_reset()) << "round " << round;
        }
    }
}

TEST(TimeServerAbuse, AtItsDescriptorLimitRefusesTheExcessAndGoesOnServing) {
    // Far fewer descriptors than connections; the cap stays out of the way.
    TimeServerProcess server({"--max-clients", "1000", "--request-timeout", "30000"}, 32);
    ASSERT_GT(server.port(), 0);
    std::vector<Connection> clients;
    for (int i = 0; i < 60; ++i)
        clients.emplace_back(server.port(), false);
    // Connections are taken in order: once the last is refused, each before it was taken or refused.
    ASSERT_TRUE(clients.back().readable(5000)) << "the last connection was neither served nor refused";
    std::vector<Connection*> kept;
    int refused = 0;
    for (Connection& client : clients) {
        if (!client.readable(0)) {
            kept.push_back(&client);
            continue;
        }
        const std::string answer = client.answer();
        EXPECT_TRUE(answer.empty() || is_status(answer, 503)) << answer;
        ++refused;
    }
    EXPECT_GT(refused, 0);
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(kept.front()->send(timer_request));
    EXPECT_TRUE(is_status(kept.front()->answer(), 200));

    clients.clear();
    Connection after(server.port());
    ASSERT_TRUE(after.send(timer_request));
    EXPECT_TRUE(is_status(after.answer(), 200));
}

TEST(TimeServerAbuse, ABurstOfConnectsWhileTheServerIsBusyIsQueuedWhole) {
    TimeServerProcess server({"--answer", fixed_time});
    ASSERT_GT(server.port(), 0);
    // Stopped, the server takes none: each connect must find room in the listen queue.
    ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(server.pid(), &status, WUNTRACED), server.pid());
    // The system caps every listen queue (net.core.somaxconn, 4096 on recent kernels, 128 on old ones).
    int burst = 500;
    int system_cap = 0;
    if (std::ifstream cap("/proc/sys/net/core/somaxconn"); cap >> system_cap && system_cap > 32)
        burst = std::min(burst, system_cap);
    std::vector<Connection> clients;
    for (int i = 0; i < burst; ++i) {
        clients.emplace_back(server.port(), false);
        ASSERT_GE(clients.back().fd(), 0);
    }
    // A connect past a full queue is dropped, and its retry finds the queue as full.
    std::vector<pollfd> fds;
    for (const Connection& client : clients)
        fds.push_back({client.fd(), POLLOUT, 0});
    int connected = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (connected < burst && std::chrono::steady_clock::now() < give_up) {
        ::usleep(10000);
        ::poll(fds.data(), fds.size(), 0);
        connected = 0;
        for (const pollfd& fd : fds)
            connected += (fd.revents & POLLOUT) != 0;
    }
    ASSERT_EQ(::kill(server.pid(), SIGCONT), 0);
    EXPECT_EQ(connected, burst);

    int answered = 0;
    for (Connection& client : clients)
        client.send(timer_request);
    for (Connection& client : clients)
        answered += is_status(client.answer(), 200);
    EXPECT_EQ(answered, burst);
}

}  // namespace
}  // namespace tolvane
