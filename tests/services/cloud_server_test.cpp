// The cloud server program on a temporary database: its API (sign-in, reads and stores, refusals),
// what it keeps of a slot, a version damaged behind its checksum, and the HTTP core's rules for bodies
// under clients that misbehave. Each case talks raw TCP to the program on a free loopback port.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/cloud_server/cloud_store.h"
#include "support/raw_connection.h"
#include "support/time_server_process.h"

namespace tolvane {
namespace {

using nlohmann::json;
using test::Connection;
using test::TimeServerProcess;

// 16 << 20 is 16,777,216 bytes: the longest body the slot route takes, and the length each stalled
// client announces in the buffer test.
constexpr std::size_t sixteen_mb = std::size_t{16} << 20;

// Reads in binary, so the bytes come back as they lie on disk. A file that cannot be opened gives
// "" just as an empty one does, so a search in an absent file finds nothing.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The date `days` before now (UTC) as stored_at begins.
std::string utc_date(int days_ago) {
    // Whole steps of 86400 seconds reach a new date each time, because UTC has no daylight saving
    // to shorten or lengthen a day.
    const std::time_t at = std::time(nullptr) - std::time_t{days_ago} * 86400;
    std::tm utc{};
    gmtime_r(&at, &utc);
    // Ten characters for the date and the closing zero fit in the sixteen.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// A status of 0 means that no answer came or that it was too short to hold a status line. A body
// that is not JSON is a discarded value, which equals no expected object.
struct Answer {
    int status = 0;
    json body;
};

// Gives each test a directory of its own and at most one server at a time. The server is started
// by the test and not by SetUp, so a test can pass arguments, start it again on the same database,
// or run the program by hand.
class CloudServerTest : public ::testing::Test {
  protected:
    // The random number in the name keeps test processes that run side by side out of each other's
    // databases.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_cloud_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The process object goes before the directory, so the database is not deleted under a
        // server still held here.
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    // An ASSERT in a helper leaves only the helper: after a failed start the test itself goes on.
    // A port of 0 stands for a program that did not come up to serve.
    void start(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--db", db_path()});
        // The new process is made before the assignment drops an old one, so a test that restarts
        // on the same database has to reset server_ first.
        server_ = std::make_unique<TimeServerProcess>(arguments, 0, "tolvane-cloud-server");
        ASSERT_GT(server_->port(), 0);
    }
    std::string db_path() const { return (dir_ / "cloud.sqlite").string(); }
    // Needs a start() before it, as server_ is null until then.
    int port() const { return server_->port(); }

    // The raw answer to one request with a body of its Content-Length.
    std::string exchange(const std::string& method, const std::string& target, const std::string& token = "",
                         const std::string& body = "") {
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!token.empty())
            request += "Authorization: Bearer " + token + "\r\n";
        // A POST states its length even when the body is empty, because the server answers 411 to
        // one without. A GET with no body sends no length at all.
        if (method == "POST" || !body.empty())
            request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        // A server that is gone answers nothing: "".
        Connection client(port());
        return client.send(request + "\r\n" + body) ? client.answer() : std::string();
    }
    // Turns the raw answer of exchange() into a status and a JSON body without ever throwing on a
    // bad one, so a server that died shows as a status that does not match.
    Answer call(const std::string& method, const std::string& target, const std::string& token = "",
                const std::string& body = "") {
        const std::string text = exchange(method, target, token, body);
        Answer answer;
        // "HTTP/1.1 " is nine characters, so the code starts at offset 9, and "HTTP/1.1 200" is
        // twelve long. atoi stops at the blank after the digits.
        if (text.size() > 12)
            answer.status = std::atoi(text.c_str() + 9);
        // The false turns parse exceptions off: text that is not JSON, "" included, becomes a
        // discarded value.
        answer.body = json::parse(test::body_of(text), nullptr, false);
        return answer;
    }
    // Each call opens a new account with its own token. The check is an EXPECT, since ASSERT
    // cannot be used in a function that returns a value; a bad answer yields "" for the caller to
    // notice.
    std::string sign_in() {
        const Answer answer = call("POST", "/v1/sign-in");
        EXPECT_EQ(answer.status, 200);
        return answer.body.is_object() && answer.body["token"].is_string()
                   ? answer.body["token"].get<std::string>()
                   : std::string();
    }
    // Runs `sql` on the database beside the server.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
        // The server may hold the write lock at this moment. With the timeout SQLite keeps trying
        // for up to five seconds before it reports the database as busy.
        sqlite3_busy_timeout(db, 5000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // The message was allocated by SQLite and has to go back through its own free, which takes
        // the null left by a success as well.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Lists the versions in rising order, so front() is the oldest kept and back() the newest. It
    // selects by slot alone: rows of every account that uses the slot are in the result.
    std::vector<long long> versions(const std::string& slot) {
        std::vector<long long> found;
        sqlite3* db = nullptr;
        sqlite3_open(db_path().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT version FROM slot_versions WHERE slot = ?1 ORDER BY version", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            found.push_back(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return found;
    }

    std::filesystem::path dir_;
    std::unique_ptr<TimeServerProcess> server_;
};

// Writes all four fields in compact form. The 16 MB test relies on there being no blank between
// "text", its colon and the opening quote.
std::string store_body(const std::string& text) {
    return json{{"text", text}, {"description", ""}, {"game_version", "1.0.0"}, {"snapshot_format", 1}}
        .dump();
}

TEST_F(CloudServerTest, SignsInThenStoresAndReadsEachAccountsNewestVersion) {
    start();
    const Answer status = call("GET", "/v1/status");
    EXPECT_EQ(status.status, 200);
    // The parentheses round the braces are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside them.
    EXPECT_EQ(status.body, json({{"ok", true}}));

    const std::string token = sign_in();
    // An ASSERT, because every later step signs its calls with this token.
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string other = sign_in();
    EXPECT_NE(token, other);

    EXPECT_EQ(call("GET", "/v1/slots/saved_data", token).status, 404);  // nothing stored yet
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, store_body("first")).body, json({{"version", 1}}));
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, store_body("second")).body, json({{"version", 2}}));
    // The same store sent again (its answer lost) is the version it made; the slot gains no copy.
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, store_body("second")).body, json({{"version", 2}}));
    // Read before the second account stores to the same slot, whose version 1 would be listed here
    // too.
    EXPECT_EQ(versions("saved_data"), (std::vector<long long>{1, 2}));
    EXPECT_EQ(call("GET", "/v1/slots/saved_data", token).body, json({{"version", 2}, {"text", "second"}}));
    // Slots and accounts are apart.
    EXPECT_EQ(call("GET", "/v1/slots/kv.test_kestel_save", token).status, 404);
    // The second account sees nothing of the first one's slot, and its own first store is version
    // 1 again: versions are counted per account and slot.
    EXPECT_EQ(call("GET", "/v1/slots/saved_data", other).status, 404);
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", other, store_body("theirs")).body, json({{"version", 1}}));
    EXPECT_EQ(call("GET", "/v1/slots/saved_data", token).body["text"], "second");

    // The optional fields are kept; the tokens only as their digests.
    const Answer minimal = call("POST", "/v1/slots/kv.test_kestel_save", token, R"({"text": "bare"})");
    EXPECT_EQ(minimal.status, 200);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The WHERE clause is part of the check: a row comes back only if version 2 holds the text
    // "second". The other account has no version 2, so the row belongs to the first token.
    sqlite3_prepare_v2(
        db,
        "SELECT a.token_sha256, v.game_version, v.snapshot_format, v.description IS '' FROM accounts a "
        "JOIN slot_versions v ON v.account = a.id WHERE v.slot = 'saved_data' AND v.version = 2 "
        "AND v.text = 'second'",
        -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // A raw digest may hold zero bytes, so the string is built from the column's length and not up
    // to a terminator.
    const std::string digest(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    EXPECT_EQ(digest, cloud_server::sha256_digest(token));
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "1.0.0");
    EXPECT_EQ(sqlite3_column_int(statement, 2), 1);
    EXPECT_EQ(sqlite3_column_int(statement, 3), 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Searches the raw files instead of the tables, so a token in plain text would be found in any
    // column or page. The write-ahead log counts as well, as recent writes may still be there
    // alone.
    for (const char* file : {"cloud.sqlite", "cloud.sqlite-wal"})
        EXPECT_EQ(file_bytes(dir_ / file).find(token), std::string::npos) << file;
}

// One server takes all the cases in turn. If a case brought the process down, that call and the
// ones after it would read as status 0 and fail under their names.
TEST_F(CloudServerTest, RefusesCallsItCannotTake) {
    start();
    const std::string token = sign_in();
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string token;
        std::string body;
        int status;
    };
    const std::string good = store_body("x");
    // 200,000 bytes is far below the body limit, so this one is refused for its content. A parser
    // that goes one call deeper per bracket could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Some rows sit on both sides of a limit. A slot name of 64 characters passes and gives 404,
    // as nothing is stored under it, while one of 65 gives 400. A token of 63 digits is refused
    // like an unknown one.
    const Case cases[] = {
        {"no token", "GET", "/v1/slots/saved_data", "", "", 401},
        {"no token, store", "POST", "/v1/slots/saved_data", "", good, 401},
        {"unknown token", "GET", "/v1/slots/saved_data", std::string(64, 'a'), "", 401},
        {"token not hex", "GET", "/v1/slots/saved_data", std::string(64, 'z'), "", 401},
        {"token cut short", "GET", "/v1/slots/saved_data", token.substr(0, 63), "", 401},
        {"empty slot", "GET", "/v1/slots/", token, "", 400},
        {"slot with a slash", "GET", "/v1/slots/a/b", token, "", 400},
        {"slot with a quote", "POST", "/v1/slots/a'b", token, good, 400},
        {"escaped slot", "GET", "/v1/slots/%2e%2e", token, "", 400},
        {"slot of 65", "GET", "/v1/slots/" + std::string(65, 's'), token, "", 400},
        {"slot of 64", "GET", "/v1/slots/" + std::string(64, 's'), token, "", 404},
        {"not JSON", "POST", "/v1/slots/saved_data", token, "{\"text\": ", 400},
        {"an array", "POST", "/v1/slots/saved_data", token, "[\"x\"]", 400},
        {"no text", "POST", "/v1/slots/saved_data", token, R"({"description": ""})", 400},
        {"numeric text", "POST", "/v1/slots/saved_data", token, R"({"text": 5})", 400},
        {"numeric description", "POST", "/v1/slots/saved_data", token, R"({"text": "", "description": 1})",
         400},
        {"numeric game version", "POST", "/v1/slots/saved_data", token, R"({"text": "", "game_version": 2})",
         400},
        {"text format", "POST", "/v1/slots/saved_data", token, R"({"text": "", "snapshot_format": "1"})",
         400},
        {"fractional format", "POST", "/v1/slots/saved_data", token,
         R"({"text": "", "snapshot_format": 1.5})", 400},
        {"deep nesting", "POST", "/v1/slots/saved_data", token, deep, 400},
        {"bad UTF-8", "POST", "/v1/slots/saved_data", token, "{\"text\": \"\xff\"}", 400},
        {"unknown path", "GET", "/v1/elsewhere", token, "", 404},
        {"status stored to", "POST", "/v1/status", "", "", 405},
        {"sign-in read", "GET", "/v1/sign-in", "", "", 405},
        {"slot deleted", "DELETE", "/v1/slots/saved_data", token, "", 405},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.method, c.target, c.token, c.body).status, c.status) << c.name;
    // Many of the refused calls were stores to this very slot with a valid token, so a row here
    // would mean that a refusal came after the write.
    EXPECT_TRUE(versions("saved_data").empty());  // nothing refused was stored
}

TEST_F(CloudServerTest, TakesABodyOfSixteenMegabytesAndRefusesOneByteMoreUnread) {
    start();
    const std::string token = sign_in();
    const std::string envelope = store_body("");
    std::string body = envelope;
    // The marker "text":" is eight characters long, so the filler lands just inside the empty
    // quotes. Its length is 16 MB less the envelope, which makes the whole body 16 MB exactly; 'A'
    // needs no escape that would lengthen it.
    body.insert(body.find("\"text\":\"") + 8, sixteen_mb - envelope.size(), 'A');
    ASSERT_EQ(body.size(), sixteen_mb);
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, body).body, json({{"version", 1}}));

    // The refusal comes on the head alone.
    Connection client(port());
    // One byte over the limit is announced and no body follows. A server that waited for the body
    // before judging its length would not answer 413 here.
    ASSERT_TRUE(client.send("POST /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + token +
                            "\r\nContent-Length: " + std::to_string(sixteen_mb + 1) + "\r\n\r\n"));
    EXPECT_TRUE(test::is_status(client.answer(), 413));
    EXPECT_EQ(versions("saved_data"), std::vector<long long>{1});
}

TEST_F(CloudServerTest, KeepsTheNewestFiftyAndTheNewestOfEachOfTheLastThirtyDays) {
    start();
    // The sign-in has to come first: it creates account 1 in the fresh database, and the rows
    // below name that account by number.
    const std::string token = sign_in();
    // Two versions a day for the 39 days before today, then 60 today; the server's store makes one more.
    std::string rows = "BEGIN;";
    long long version = 0;
    std::set<long long> expected;
    for (int days_ago = 39; days_ago >= 0; --days_ago) {
        // 39 days of two make versions 1 to 78, and today's sixty are 79 to 138. The server's own
        // store is then 139, and the pruning under test happens with it.
        const int count = days_ago == 0 ? 60 : 2;
        for (int i = 0; i < count; ++i) {
            ++version;
            // X'00' is not the digest of 'x'. That does not matter here, because the test looks at
            // which versions remain and not at their texts.
            rows +=
                "INSERT INTO slot_versions(account, slot, version, text, text_sha256, stored_at) VALUES (1, "
                "'saved_data', " +
                std::to_string(version) + ", 'x', X'00', '" + utc_date(days_ago) + "T12:00:00Z');";
        }
        // Today is the first of the thirty days, so 29 earlier ones count. The oldest, 29 days
        // ago, holds versions 21 and 22 and keeps 22; the day before it holds 19 and 20 and keeps
        // neither.
        if (days_ago > 0 && days_ago < 30)
            expected.insert(version);  // the day's newest
    }
    sql(rows + "COMMIT;");
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, store_body("new")).body,
              json({{"version", version + 1}}));
    // The newest fifty are 90 to 139, all of them from today, so they share no version with the 29
    // day entries, which end at 78.
    for (long long v = version + 1 - 49; v <= version + 1; ++v)
        expected.insert(v);
    const std::vector<long long> kept = versions("saved_data");
    EXPECT_EQ(std::set<long long>(kept.begin(), kept.end()), expected);
    EXPECT_EQ(kept.size(), 50u + 29u);
}

TEST_F(CloudServerTest, PassesOverAVersionThatNoLongerMatchesItsChecksum) {
    start();
    const std::string token = sign_in();
    call("POST", "/v1/slots/saved_data", token, store_body("good"));
    call("POST", "/v1/slots/saved_data", token, store_body("also good"));
    // Changes the text and leaves the stored digest as it was, so the two no longer agree.
    sql("UPDATE slot_versions SET text = 'damaged' WHERE version = 2");
    EXPECT_EQ(call("GET", "/v1/slots/saved_data", token).body, json({{"version", 1}, {"text", "good"}}));
    // With none intact the answer is a failure, not "nothing stored", which would invite a store over it.
    sql("UPDATE slot_versions SET text = 'damaged' WHERE version = 1");
    EXPECT_EQ(call("GET", "/v1/slots/saved_data", token).status, 500);
    // The next store still follows the highest version.
    EXPECT_EQ(call("POST", "/v1/slots/saved_data", token, store_body("new")).body, json({{"version", 3}}));
}

TEST_F(CloudServerTest, ServesLoopbackOnlyAndLeavesAFileThatIsNotItsDatabase) {
    // The process is made directly and not through start(), which asserts a port. Here a port of 0
    // is the wanted result: the program refuses to serve on all interfaces.
    TimeServerProcess elsewhere({"--host", "0.0.0.0", "--db", db_path()}, 0, "tolvane-cloud-server");
    EXPECT_EQ(elsewhere.port(), 0);
    const std::string foreign = "not a database, but somebody's file\n";
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the next program opens it. Opening also truncates whatever was there.
    std::ofstream(db_path(), std::ios::binary) << foreign;
    TimeServerProcess refused({"--db", db_path()}, 0, "tolvane-cloud-server");
    EXPECT_EQ(refused.port(), 0);
    // Refusing to start is not enough: the file must also be left byte for byte as it was.
    EXPECT_EQ(file_bytes(db_path()), foreign);
}

// The HTTP core's rules for bodies, through the cloud server's routes.
TEST(CloudServerAbuse, TakesBodiesByTheirContentLengthAlone) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tolvane_cloud_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the server's life before the directory is removed. The short
        // request timeout is for the last case, whose body never arrives in full and which has to
        // end in 408.
        TimeServerProcess server({"--db", (dir / "cloud.sqlite").string(), "--request-timeout", "1000"}, 0,
                                 "tolvane-cloud-server");
        ASSERT_GT(server.port(), 0);
        struct Case {
            const char* name;
            std::string request;
            int status;  // 0: closed without an answer
        };
        // Signing in needs no token, so a case built on this line is judged by its headers and
        // body alone.
        const std::string sign_in = "POST /v1/sign-in HTTP/1.1\r\n";
        // The limit belongs to the route: sign-in refuses 1025 bytes though a slot takes 16 MB,
        // and status takes a length of 0 but not of 1. A length given twice passes only if both
        // agree, whatever the case of the header's name; any Transfer-Encoding is 501, even with a
        // length beside it.
        const Case cases[] = {
            {"no length", sign_in + "\r\n", 411},
            {"chunked", sign_in + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 501},
            {"chunked with a length", sign_in + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n{}",
             501},
            {"letters", sign_in + "Content-Length: abc\r\n\r\n", 400},
            {"negative", sign_in + "Content-Length: -1\r\n\r\n", 400},
            {"signed", sign_in + "Content-Length: +2\r\n\r\n{}", 400},
            {"a list", sign_in + "Content-Length: 2, 2\r\n\r\n{}", 400},
            {"empty", sign_in + "Content-Length:\r\n\r\n", 400},
            {"two lengths", sign_in + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{} ", 400},
            {"the same length twice", sign_in + "Content-Length: 2\r\ncontent-length: 2\r\n\r\n{}", 200},
            {"beyond any size", sign_in + "Content-Length: 99999999999999999999999999\r\n\r\n", 413},
            {"over the route's cap", sign_in + "Content-Length: 1025\r\n\r\n", 413},
            {"a body where none is taken", "GET /v1/status HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 413},
            {"an empty body where none is taken", "GET /v1/status HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
             200},
            {"binary", "\x16\x03\x01\x02\xfc\x03\x03 x y\r\n\r\n", 400},
            {"garbage", "hello there\r\n\r\n", 400},
            {"lower-case method", "get /v1/status HTTP/1.1\r\n\r\n", 400},
            {"header without a colon", "GET /v1/status HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n", 400},
            {"folded header", "GET /v1/status HTTP/1.1\r\nX-A: 1\r\n continued\r\n\r\n", 400},
            {"control byte in a header", std::string("GET /v1/status HTTP/1.1\r\nX-A: \x01\r\n\r\n"), 400},
            {"body still dripping", sign_in + "Content-Length: 10\r\n\r\n{", 408},
        };
        for (const Case& c : cases) {
            Connection client(server.port());
            ASSERT_TRUE(client.send(c.request));
            const std::string answer = client.answer();
            EXPECT_TRUE(test::is_status(answer, c.status)) << c.name << " -> " << answer.substr(0, 60);
            // A server that closes with unread input can cause a TCP reset, and that may destroy
            // an answer the client has not read yet. So the connection has to end without one,
            // also where the body was refused.
            EXPECT_FALSE(client.was_reset()) << c.name;
        }

        // A store whose body is cut short by the client's close is never made.
        const std::string token = json::parse(test::body_of([&] {
            Connection client(server.port());
            client.send(sign_in + "Content-Length: 0\r\n\r\n");
            return client.answer();
        }()))["token"];
        const std::string body = store_body("half");
        Connection cut(server.port());
        // The full length is announced and all but the last byte sent. The half-close below ends
        // only the sending side, so the client can still read and would see an answer if there
        // were one.
        ASSERT_TRUE(cut.send("POST /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + token +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                             body.substr(0, body.size() - 1)));
        ::shutdown(cut.fd(), SHUT_WR);
        EXPECT_EQ(cut.answer(), "");
        Connection read(server.port());
        read.send("GET /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n");
        // 404 shows that the slot is still empty: the cut body left no version behind.
        EXPECT_TRUE(test::is_status(read.answer(), 404));

        // A whole store followed by the client's half-close is answered, however the two race.
        for (int round = 0; round < 30; ++round) {
            // The text differs in each round, because an identical store sent again returns the
            // version it already has. Nothing was stored before, so round 0 makes version 1 and
            // round 29 version 30.
            const std::string stored = store_body("whole " + std::to_string(round));
            Connection whole(server.port());
            ASSERT_TRUE(whole.send("POST /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + token +
                                   "\r\nContent-Length: " + std::to_string(stored.size()) + "\r\n\r\n" +
                                   stored));
            ::shutdown(whole.fd(), SHUT_WR);
            const std::string answer = whole.answer();
            ASSERT_TRUE(test::is_status(answer, 200)) << "round " << round << ": " << answer;
            EXPECT_EQ(json::parse(test::body_of(answer))["version"], round + 1);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(CloudServerAbuse, BoundsWhatAllConnectionsBufferAndGoesOnAnsweringReads) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tolvane_cloud_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        // A thousand promises and the reads beside them: past the usual descriptor limit.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // Raises the soft limit to 4096 or to the hard limit if that is lower, and never lowers
        // it: 1024 with a hard limit of 2048 becomes 2048. It is done before the server starts, as
        // a child process inherits its parent's limits.
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4096));
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // The 1100 clients leave room for the thousand promises and the calls beside them. The
        // long timeout keeps the stalled requests from expiring while they are being counted.
        TimeServerProcess server(
            {"--db", (dir / "cloud.sqlite").string(), "--request-timeout", "30000", "--max-clients", "1100"},
            0, "tolvane-cloud-server");
        ASSERT_GT(server.port(), 0);
        // The connection is closed when the call returns, so these requests take up no lasting
        // place among the clients.
        const auto ask = [&](const std::string& request) {
            Connection client(server.port());
            client.send(request);
            return client.answer();
        };
        const std::string token = json::parse(
            test::body_of(ask("POST /v1/sign-in HTTP/1.1\r\nContent-Length: 0\r\n\r\n")))["token"];
        const std::string bearer = "Authorization: Bearer " + token + "\r\n";
        // {"text": "a"} is 13 bytes. This record is what the read is answered from later, while
        // the buffers are full.
        ask("POST /v1/slots/saved_data HTTP/1.1\r\n" + bearer +
            "Content-Length: 13\r\n\r\n{\"text\": \"a\"}");

        // Each promises 16 MB and sends none of it: four of them fill the 64 MB, the rest are refused.
        std::vector<Connection> promising;
        for (int i = 0; i < 1000; ++i) {
            promising.emplace_back(server.port());
            // The length announced is what counts, not the bytes received: each client sends a
            // single byte of body, yet four times 16 MB uses up the 64 MB.
            ASSERT_TRUE(promising.back().send("POST /v1/slots/saved_data HTTP/1.1\r\n" + bearer +
                                              "Content-Length: " + std::to_string(sixteen_mb) + "\r\n\r\n{"));
        }
        int refused = 0;
        for (Connection& client : promising) {
            // A refused client has its answer waiting. One that was granted room hears nothing, as
            // the server is still waiting for its body, and is passed over when the wait runs out.
            if (client.readable(1000)) {
                EXPECT_TRUE(test::is_status(client.answer(), 503));
                ++refused;
            }
        }
        EXPECT_EQ(refused, 996);
        // A GET brings no body and so needs none of the shared room, which is still taken at this
        // point.
        EXPECT_TRUE(test::is_status(ask("GET /v1/status HTTP/1.1\r\n\r\n"), 200));
        const std::string read = ask("GET /v1/slots/saved_data HTTP/1.1\r\n" + bearer + "\r\n");
        EXPECT_TRUE(test::is_status(read, 200)) << read;

        // Once the promises are gone, their room is free again.
        promising.clear();
        const std::string store = store_body("after");
        std::string answer;
        // The server notices the closed connections in its own time, so the first tries may still
        // be refused. Fifty tries with 20 ms between them allow it about a second.
        for (int attempt = 0; attempt < 50 && !test::is_status(answer, 200); ++attempt) {
            if (attempt > 0)
                ::usleep(20000);
            answer = ask("POST /v1/slots/saved_data HTTP/1.1\r\n" + bearer +
                         "Content-Length: " + std::to_string(store.size()) + "\r\n\r\n" + store);
        }
        EXPECT_TRUE(test::is_status(answer, 200)) << answer;
    }
    std::filesystem::remove_all(dir);
}

// Killed at 50 random moments while it stores records of 200 to 600 KB, some of them inside the
// commit: after each restart the database is whole, the slot reads as the last acknowledged store or
// the one in flight, never a mix, every acknowledged store it still keeps is there as sent, and the
// versions rise without a gap.
TEST_F(CloudServerTest, AKillDuringAStoreLeavesTheOldVersionOrTheNew) {
    // The seed fixes the first delay and the first texts. How many stores fit in before a kill
    // depends on the machine, and each one draws from the same generator, so later rounds differ
    // between runs.
    std::mt19937 random(20261231);
    std::string token;
    std::map<long long, std::string> acknowledged;  // version -> digest of its text
    // The highest version known to be committed, with its digest below; 0 until there is one. It
    // moves on when a store is acknowledged, or after a restart when the store in flight turns out
    // to have been committed.
    long long last = 0;
    std::string last_digest;
    int bad = 0;
    int committed_in_flight = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        start();
        // Signs in once only. The same token has to go on working after each kill, and with it the
        // account and its slot.
        if (token.empty())
            token = sign_in();
        // What the slot holds now must be what was acknowledged last, or the store that was in flight.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        // Copied into a string, because the column's memory is gone once the statement is
        // finalized.
        const std::string integrity = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        sqlite3_close(db);
        EXPECT_EQ(integrity, "ok");
        bad += integrity != "ok";

        const std::vector<long long> kept = versions("saved_data");
        const long long newest = kept.empty() ? 0 : kept.back();
        // With 72 acknowledged and store 73 committed unanswered, versions 24 to 73 are kept:
        // newest is last + 1, the count is fifty, and 73 - 24 + 1 = 50 shows no gap. The count
        // holds while all stores fall on one day, as older days would keep an entry of their own.
        const bool versions_whole =
            (newest == last || newest == last + 1) &&
            kept.size() == static_cast<std::size_t>(std::min(newest, 50LL)) &&
            (kept.empty() || kept.back() - kept.front() + 1 == static_cast<long long>(kept.size()));
        EXPECT_TRUE(versions_whole) << "newest " << newest << " after " << last << " acknowledged, "
                                    << kept.size() << " kept";
        bad += !versions_whole;
        const Answer read = call("GET", "/v1/slots/saved_data", token);
        if (newest > last) {
            // The store in flight was committed: it counts from now on.
            ASSERT_EQ(read.status, 200);
            ++committed_in_flight;
            // The text that was sent went out of scope when the store loop broke off, so the
            // digest is taken from what the server reads back. The row check further down then
            // compares it with the stored digest.
            acknowledged[newest] = cloud_server::sha256_digest(read.body["text"].get<std::string>());
            last = newest;
            last_digest = acknowledged[newest];
        } else if (last > 0) {
            const bool same =
                read.status == 200 && read.body["version"] == last &&
                cloud_server::sha256_digest(read.body["text"].get<std::string>()) == last_digest;
            EXPECT_TRUE(same) << "the slot does not read as its last acknowledged store";
            bad += !same;
        }
        sqlite3_open(db_path().c_str(), &db);
        sqlite3_stmt* rows = nullptr;
        // Comes after the branch above, which adds a store committed in flight to the map. Run
        // earlier, it would count that row as unknown.
        sqlite3_prepare_v2(db, "SELECT version, text_sha256 FROM slot_versions WHERE slot = 'saved_data'", -1,
                           &rows, nullptr);
        std::size_t found = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto it = acknowledged.find(sqlite3_column_int64(rows, 0));
            const std::string digest(static_cast<const char*>(sqlite3_column_blob(rows, 1)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
            found += it != acknowledged.end() && it->second == digest;
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        EXPECT_EQ(found, kept.size()) << "a kept version is not the store that was acknowledged for it";

        // Stores one after another until the kill, which lands at a random moment of one of them.
        std::thread killer(
            [&, pid = server_->pid(), delay = std::uniform_int_distribution<int>(0, 60)(random)] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                ::kill(pid, SIGKILL);
            });
        // Runs until a store is not answered with 200, which is what the kill brings about: the
        // connection fails and the status is 0.
        for (;;) {
            std::string text(std::uniform_int_distribution<std::size_t>(200 * 1024, 600 * 1024)(random), 'x');
            for (char& c : text)
                c = static_cast<char>('a' + random() % 26);
            const Answer stored = call("POST", "/v1/slots/saved_data", token, store_body(text));
            if (stored.status != 200)
                break;  // killed: this store was in flight
            last = stored.body["version"].get<long long>();
            last_digest = cloud_server::sha256_digest(text);
            acknowledged[last] = last_digest;
        }
        // Joined before the reset, so the signal has been sent while server_ still holds that
        // process.
        killer.join();
        server_.reset();
    }
    EXPECT_EQ(bad, 0);
    // How many kills fell between a commit and its answer (about a quarter, on a quiet machine).
    RecordProperty("committed_in_flight", committed_in_flight);
}

}  // namespace
}  // namespace tolvane
