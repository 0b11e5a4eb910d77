// One game a save area: the lock, the socket's folder, and what the running game's end of the socket
// takes and refuses.
#include "services/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/save_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// The runtime folder and the save area are separate here, so a test can spoil the socket's folder
// without touching the save. The socket's path comes from both: the folder from XDG_RUNTIME_DIR,
// the name from the save area.
class SingleInstanceTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        runtime_ = dir_ / "run";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        save_ = dir_ / "save";
        fs::create_directories(save_);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        SaveDirTest::TearDown();
    }
    // Polls the server until `done` holds or a generous bound passes; the messages taken.
    std::vector<nlohmann::json> poll_until(InstanceServer& server, const std::function<bool()>& done) {
        std::vector<nlohmann::json> all;
        // At most 1000 rounds with 5 ms of sleep, so five seconds or a little more. `done` is
        // tested before each round, so if it already holds the server is not polled at all.
        for (int i = 0; i < 1000 && !done(); ++i) {
            for (nlohmann::json& m : server.poll())
                all.push_back(std::move(m));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return all;
    }
    // A raw connection to the save area's socket.
    int connect_raw(bool nonblocking = false) {
        // The optional is taken unchecked, so the runtime folder must be one that
        // instance_socket_path accepts.
        const fs::path path = *instance_socket_path(save_);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short, so the path always ends in
        // a zero byte.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | (nonblocking ? SOCK_NONBLOCK : 0), 0);
        // A non-blocking connect may fail at once when the listener's queue is full. The
        // descriptor is returned all the same, for the caller to count and close, while a blocking
        // one gives -1 on failure.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 && !nonblocking) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    fs::path runtime_, save_;
};

TEST(InstanceRequestMessage, ALinkANotificationOrARaise) {
    // The link wins when both are set: the id 7 is left out of the message. The id counts only
    // with an empty link, and with neither the message asks the game to raise itself.
    EXPECT_EQ(instance_request_message({"kestel://phone", 7}),
              (nlohmann::json{{"deeplink", "kestel://phone"}}));
    EXPECT_EQ(instance_request_message({"", 7}), (nlohmann::json{{"open_notification", 7}}));
    EXPECT_EQ(instance_request_message({}), (nlohmann::json{{"raise", true}}));
}

TEST_F(SingleInstanceTest, TheLockIsExclusiveUntilReleased) {
    SaveAreaLock first, second;
    ASSERT_EQ(first.acquire(save_), SaveAreaLock::result::acquired);
    // Two lock objects in one process exclude each other too, so the test needs no child process.
    EXPECT_EQ(second.acquire(save_), SaveAreaLock::result::held);
    EXPECT_FALSE(second.held());
    // Another save area is free.
    fs::create_directories(dir_ / "other");
    // An object that was refused holds nothing and can be used again for another folder.
    EXPECT_EQ(second.acquire(dir_ / "other"), SaveAreaLock::result::acquired);
    first.release();
    EXPECT_EQ(SaveAreaLock().acquire(save_), SaveAreaLock::result::acquired);
}

TEST_F(SingleInstanceTest, TheSocketFolderIsPrivateAndNamedPerSaveArea) {
    const std::optional<fs::path> path = instance_socket_path(save_);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), runtime_ / "tolvane");
    struct stat st {};
    // lstat looks at the entry itself, so a link to a private folder would not pass as the folder.
    ASSERT_EQ(::lstat(path->parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The same folder by another spelling gives the same socket; another folder another.
    EXPECT_EQ(*instance_socket_path(save_ / "." / ".." / "save"), *path);
    EXPECT_NE(*instance_socket_path(dir_), *path);

    // A folder others may enter, or a symlink in its place, is refused.
    fs::permissions(runtime_ / "tolvane",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // The folder now has mode 0750. Its right owner is not enough: group access alone makes the
    // call return nothing and explain itself in `error`.
    std::string error;
    EXPECT_FALSE(instance_socket_path(save_, &error));
    EXPECT_NE(error.find("private"), std::string::npos) << error;
    fs::remove_all(runtime_ / "tolvane");
    fs::create_directories(dir_ / "elsewhere");
    // The link's target gets owner-only rights, so the refusal below can only come from the link
    // and not from the mode.
    fs::permissions(dir_ / "elsewhere", fs::perms::owner_all);
    fs::create_directory_symlink(dir_ / "elsewhere", runtime_ / "tolvane");
    EXPECT_FALSE(instance_socket_path(save_));
}

TEST_F(SingleInstanceTest, AMessageIsHandedOverAndAnswered) {
    InstanceServer server;
    ASSERT_TRUE(server.listen(save_));
    // The sender waits for its answer while this thread polls the server, so it needs a thread of
    // its own. On a single thread nobody would answer it.
    auto sent = std::async(std::launch::async, [&] {
        return instance_send(save_, {{"deeplink", "kestel://phone"}});
    });
    // A zero wait only asks whether the future is ready. Polling goes on until the sender has its
    // reply, not merely until the message is taken.
    const auto messages = poll_until(
        server, [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(sent.get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (nlohmann::json{{"deeplink", "kestel://phone"}}));

    // No game listening: no answer, at once.
    fs::create_directories(dir_ / "nobody");
    EXPECT_FALSE(instance_send(dir_ / "nobody", {{"raise", true}}));
}

TEST_F(SingleInstanceTest, AStaleSocketOfAKilledGameIsReplaced) {
    // A socket bound and closed without its name removed, as a killed game leaves it.
    {
        const fs::path path = *instance_socket_path(save_);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        // Binding creates the name in the file system, and closing the descriptor does not remove
        // it. The name then leads to no listener.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    ASSERT_TRUE(fs::exists(*instance_socket_path(save_)));
    EXPECT_FALSE(instance_send(save_, {{"raise", true}}));
    InstanceServer server;
    // Binding to a name that exists fails, so listen has to clear the dead one away first.
    ASSERT_TRUE(server.listen(save_));
    auto sent = std::async(std::launch::async, [&] { return instance_send(save_, {{"raise", true}}); });
    poll_until(server, [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(sent.get());
}

TEST_F(SingleInstanceTest, OversizedSilentAndMalformedLinesAreDropped) {
    InstanceServer server;
    ASSERT_TRUE(server.listen(save_));

    // A 1 MB line: dropped once past 4 KB, never taken.
    const int big = connect_raw();
    ASSERT_GE(big, 0);
    // The 1,048,576 bytes are more than the socket may buffer, so a blocking send can stall until
    // the server reads or closes. It runs on its own thread for that, and MSG_NOSIGNAL turns the
    // broken pipe into an error instead of a signal that ends the test.
    auto writer = std::async(std::launch::async, [big] {
        const std::string line(1 << 20, 'a');
        ::send(big, line.data(), line.size(), MSG_NOSIGNAL);
    });
    // No newline: dropped after 2 s.
    const int silent = connect_raw();
    ASSERT_GE(silent, 0);
    ::send(silent, "{\"raise\"", 8, MSG_NOSIGNAL);
    // No JSON object: answered "refused".
    const int malformed = connect_raw();
    ASSERT_GE(malformed, 0);
    ::send(malformed, "[1, 2]\n", 7, MSG_NOSIGNAL);

    // This first poll takes the waiting connections in. Without it the count of open ones would
    // still be 0 and the loop below would end before it began.
    std::vector<nlohmann::json> taken = server.poll();
    // The count reaches 0 only after the silent connection has timed out, so this runs for about
    // two seconds, well inside the loop's five.
    const auto more = poll_until(server, [&] { return server.open_connections() == 0; });
    taken.insert(taken.end(), more.begin(), more.end());
    writer.get();
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(server.open_connections(), 0u);
    char reply[16] = {};
    // The reply is 8 bytes with its newline. The buffer of 16 starts zeroed, so it can be compared
    // as a string afterwards.
    EXPECT_EQ(::recv(malformed, reply, sizeof reply, 0), 8);
    EXPECT_STREQ(reply, "refused\n");
    // Zero means the server closed the connection and -1 an error; either way no reply was sent to
    // the unfinished line.
    EXPECT_LE(::recv(silent, reply, sizeof reply, 0), 0);
    for (int fd : {big, silent, malformed})
        ::close(fd);
}

TEST_F(SingleInstanceTest, AFloodOfConnectionsStaysBounded) {
    InstanceServer server;
    ASSERT_TRUE(server.listen(save_));
    std::vector<int> flood;
    std::size_t most = 0;
    for (int i = 0; i < 500; ++i) {
        // Non-blocking, because nobody accepts between the polls: a blocking connect would hang
        // this thread once the queue is full.
        flood.push_back(connect_raw(true));
        // Polled on every 25th connection, 20 times in all, so that connections pile up in
        // between.
        if (i % 25 == 0) {
            EXPECT_TRUE(server.poll().empty());
            most = std::max(most, server.open_connections());
        }
    }
    for (int i = 0; i < 10; ++i) {
        server.poll();
        most = std::max(most, server.open_connections());
    }
    // The peak over all polls is checked, not the last count. The check above zero proves that the
    // flood reached the server, as a server that accepted nothing would also stay under the limit.
    EXPECT_LE(most, instance_connections_max);
    EXPECT_GT(most, 0u);
    for (int fd : flood)
        ::close(fd);
    // Once the flood has gone, a second start gets through.
    auto sent = std::async(std::launch::async, [&] { return instance_send(save_, {{"raise", true}}); });
    const auto messages = poll_until(
        server, [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace tolvane
