/*
 * Keeps cloud saves and key-value texts in an outbox until the server confirms them, and answers
 * the game with async events. put() records a store in memory, hands its file to the writer thread
 * and tries to send it. The HTTP reply arrives in answer(), which looks up its request and passes
 * it to the sign-in, read or store handler; frame() sends again what is still waiting. bind() ties
 * this state to the current cloud controller and reloads it from disk when another one appears, so
 * it has to run before the state is used. Apart from the writer's queue nothing is locked, so the
 * calls belong on one thread.
 */
#include "services/cloud_device.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_store.h"
#include "core/log.h"
#include "core/values.h"
#include "core/world.h"
#include "engine/input/input.h"
#include "engine/platform/cloud.h"
#include "engine/platform/http.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/cloud_snapshot.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

constexpr double sign_in_declined_id = 1002;

// Nothing means unreadable; an empty file gives an empty text.
std::optional<std::string> read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        return std::nullopt;
    return text;
}

// A rename or removal changes the folder, not the file, so it is sure to survive a power cut only
// once the folder itself is synced.
bool sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool make_folder(const fs::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error here, so this can be called before each write.
    fs::create_directories(folder, ec);
    if (ec) {
        log_error("cloud device: the folder cannot be made", folder.string(), ec.message());
        return false;
    }
    ::chmod(folder.c_str(), 0700);
    return true;
}

// Replaces the file whole: a temporary file of the given mode beside it, written, synced and renamed
// over it, then the folder synced; a crash leaves the old file or the new one. "" when it went well,
// else why not.
std::string write_atomic(const fs::path& path, const std::string& text, mode_t mode) {
    // Beside the target, because a rename replaces a file in one step only within one file system.
    const fs::path temporary = path.string() + ".tmp";
    // The mode given here counts only when the file is created, and the umask cuts it; the fchmod
    // below also covers a temporary left by an interrupted write, which O_TRUNC empties.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        return std::strerror(errno);
    ::fchmod(fd, mode);
    std::size_t done = 0;
    bool ok = true;
    // One write may take only part of the text: if 4 of 10 bytes are taken, the next call starts
    // at byte 4 with 6 to go. An interrupted call is repeated; any other failure ends the loop.
    while (ok && done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        if (ok)
            done += static_cast<std::size_t>(wrote);
    }
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released after a failure too. Its own error
    // counts, as some file systems report a failed write only here.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return why;
    }
    sync_folder(path.parent_path());
    return "";
}

// Keeps a damaged file aside as "<name>.corrupt.N", N the first number free.
void set_aside(const fs::path& path, const char* why) {
    // Copies here keep their number: with .corrupt.1 and .corrupt.2 present the file becomes
    // .corrupt.3.
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = path.string() + ".corrupt." + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec))
            continue;
        fs::rename(path, aside, ec);
        log_error("cloud device: a damaged file is kept aside", path.string(), why,
                  aside.filename().string());
        return;
    }
    log_error("cloud device: a damaged file is ignored", path.string(), why);
}

// The object of a file, or nothing (the file set aside when it is there but damaged).
std::optional<Value> read_object(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    // A file that cannot be read stays in place, since that says nothing about its content; only
    // content that is no JSON object is set aside.
    const std::optional<std::string> text = read_whole(path);
    if (!text) {
        log_error("cloud device: cannot read", path.string());
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the object test like an
    // array or a number does.
    Value parsed = Value::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        set_aside(path, "not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// The slots the service keeps: [A-Za-z0-9_.]{1,64}.
bool cloud_slot_is_valid(const std::string& slot) {
    // load() takes slots from file names, and a slot goes unescaped into the request's path, so a
    // name with a slash, a space or a percent sign must not pass.
    return !slot.empty() && slot.size() <= 64 && std::all_of(slot.begin(), slot.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

// A store as it goes to the server and as its outbox file keeps it.
std::string store_body(const std::string& text, const std::string& description) {
    // Written as the JSON library writes the object (its keys in order), the text copied once.
    std::string body = "{\"description\":";
    // Leaves an eighth extra for escapes, plus the fixed fields: 8000 bytes of text reserve 9128.
    // A text with more escapes makes the string grow.
    body.reserve(text.size() + text.size() / 8 + 128);
    cloud_json_text_append(body, description);
    body += ",\"game_version\":";
    cloud_json_text_append(body, WorldSlot<CloudWorld>::get().game_version());
    body += ",\"snapshot_format\":" + std::to_string(cloud_snapshot_format) + ",\"text\":";
    cloud_json_text_append(body, text);
    body.push_back('}');
    return body;
}

// The text of a store waiting in the outbox (its body is what this device wrote).
std::string entry_text(const auto& entry) {
    // Taking the text back out of the body lets a read be answered from the outbox without a
    // second copy held in memory.
    const Value body = Value::parse(*entry.body, nullptr, false);
    return body.is_object() ? body.value("text", "") : "";
}

std::string error_text(const engine::AsyncEvent& event) {
    const Value& data = event.data;
    // A missing status counts as 0, which stands for no reply: 503 gives "the server answered
    // 503", 0 the text at the end.
    const Value status = data.value("http_status", Value(0));
    if (status.is_number() && status.get<long>() != 0)
        return "the server answered " + std::to_string(status.get<long>());
    return "no answer from the cloud service";
}

}  // namespace

// The outbox's files, written and removed in the order asked by a thread of their own. A job waiting
// for a path is replaced by a newer one for the same path: only the last state of a file matters. The
// failures are kept for the frames to log (the log is the frames' own).
class DeviceCloudPlatform::Writer {
  public:
    Writer() : thread_([this] { run(); }) {}
    ~Writer() {
        {
            // Set under the lock, so the thread cannot miss it between testing its condition and
            // falling asleep. run() returns only on an empty queue, so the join waits until the
            // remaining jobs are done.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // `text` none: remove the file.
    void put(fs::path path, std::shared_ptr<const std::string> text) {
        {
            std::lock_guard lock(mutex_);
            // A job the thread has already taken is no longer in the queue: it finishes, and the
            // newer one for the same path follows it.
            std::erase_if(jobs_, [&](const Job& job) { return job.path == path; });
            jobs_.push_back(Job{std::move(path), std::move(text)});
        }
        wake_.notify_all();
    }
    void flush() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, because the last job may still be on its way to the disk;
        // busy_ covers that time.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    std::vector<std::string> failures() {
        std::lock_guard lock(mutex_);
        // Emptied as it is read, so that a failure is logged once.
        return std::exchange(failures_, {});
    }

  private:
    struct Job {
        fs::path path;
        // Shared with the outbox entry instead of copied. The text is const, so this thread can
        // write it to disk while the frame's thread sends it.
        std::shared_ptr<const std::string> text;
    };
    void run() {
        // Woken by a frame, the writer does not take the frame's processor from it.
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // The wait ends with an empty queue only when stop_ is set.
            if (jobs_.empty())
                return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            // Unlocked during the disk work, so that a frame calling put() does not wait for an
            // fsync.
            lock.unlock();
            std::string failure;
            if (job.text) {
                failure = write_atomic(job.path, *job.text, 0600);
            } else {
                std::error_code ec;
                fs::remove(job.path, ec);
                // Without this a power cut could bring back the file of a confirmed store, and the
                // next load would send that old text again.
                sync_folder(job.path.parent_path());
            }
            lock.lock();
            busy_ = false;
            if (!failure.empty())
                failures_.push_back(job.path.string() + ": " + failure);
            if (jobs_.empty())
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stop_ = false;
    // Declared last: members are built in this order, so the mutex, the conditions and the queue
    // exist before the thread starts using them.
    std::thread thread_;
};

DeviceCloudPlatform::DeviceCloudPlatform() : writer_(std::make_unique<Writer>()) {}

DeviceCloudPlatform::~DeviceCloudPlatform() {
    writer_->flush();
}

void DeviceCloudPlatform::outbox_flush() {
    writer_->flush();
}

// The first variable that is set and not empty decides. The device's own variable names the folder
// itself, while XDG_DATA_HOME=/data gives /data/tolvane-device. Without HOME the path is relative
// to the working directory.
fs::path cloud_device_dir() {
    if (const char* dir = std::getenv(cloud_device_dir_variable); dir && *dir)
        return dir;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "tolvane-device";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tolvane-device";
}

// Tells whether a server is configured, not whether it can be reached.
bool DeviceCloudPlatform::is_available() {
    return !engine::cloud_server_url().empty();
}

bool DeviceCloudPlatform::is_signed_in() {
    // The token is loaded by bind(), so testing it first could answer for the controller before.
    bind();
    return !token_.empty();
}

void DeviceCloudPlatform::sign_in_start() {
    if (!bind() || signing_in_ || !token_.empty())
        return;
    engine::Input* input = engine::Current<engine::Input>::find();
    // Without an input there is no card to ask with, so the request goes out at once.
    if (!input) {
        sign_in_send(false);
        return;
    }
    // Set while the card is still open, so that neither a second call nor a waiting key starts
    // another sign-in beside it. The choice comes back to answer() as a "platform_card" event.
    signing_in_ = true;
    card_ = input->card().open(cloud_sign_in_card, language_interface_get_string("%cloud_card_text%"),
                               language_interface_get_string("%cloud_card_sign_in%"),
                               language_interface_get_string("%cloud_card_not_now%"), controller_);
}

void DeviceCloudPlatform::sign_in_send(bool for_keys) {
    signing_in_ = true;
    // Decides who hears the outcome: true leads to the awaited key, false to a "sign_in" event.
    signing_in_for_keys_ = for_keys;
    const engine::HttpRequestId id =
        engine::HttpClient::current().post(controller_, engine::cloud_server_url() + "/v1/sign-in", "",
                                           "application/json", engine::cloud_request_options());
    requests_[id] = Request{Request::Kind::sign_in, "", 0, 0};
}

double DeviceCloudPlatform::sync_request() {
    const double id = next_sync_id_++;
    // Without a controller there is nobody to post to: the caller gets its id, but no event
    // follows.
    if (!bind()) {
        return id;
    }
    const auto waiting = outbox_.find(cloud_android_slot);
    if (waiting != outbox_.end()) {
        // What the server holds is older than what waits to be sent.
        log("cloud: the synchronisation answers the outbox", cloud_android_slot);
        post("cloud",
             {{"type", "cloud"}, {"id", id}, {"status", 0}, {"resultString", entry_text(waiting->second)}});
        return id;
    }
    const engine::HttpRequestId request = engine::HttpClient::current().get(
        controller_, engine::cloud_server_url() + "/v1/slots/" + cloud_android_slot,
        engine::cloud_request_options(token_));
    // The HTTP id and the id handed to the caller are different numbers; the request carries the
    // second so that read_answer() can put it into the event.
    requests_[request] = Request{Request::Kind::read, cloud_android_slot, id, 0};
    return id;
}

void DeviceCloudPlatform::save(const std::string& text, const std::string& description) {
    if (bind())
        put(cloud_android_slot, text, description);
}

void DeviceCloudPlatform::put(const std::string& slot, const std::string& text,
                              const std::string& description) {
    Entry& entry = outbox_[slot];
    // A newer store replaces the waiting one, and its generation tells them apart: if 5 is under
    // way when 6 is put, the reply to 5 must not remove 6 from the outbox.
    entry = Entry{std::make_shared<const std::string>(store_body(text, description)), ++generation_};
    // If the folder cannot be made, the entry lives in memory alone and is still sent.
    if (make_folder(dir_ / cloud_outbox_folder))
        writer_->put(dir_ / cloud_outbox_folder / (slot + ".json"), entry.body);
    // A key's store can start the device's own sign-in; another slot waits until there is a token.
    // A slot already under way is not sent twice, as store_answer() sends the newer text when the
    // reply comes.
    if (token_.empty() && slot.starts_with(cloud_key_slot_prefix) && !signing_in_ && is_available())
        sign_in_send(true);
    else if (!store_in_flight_.contains(slot))
        store_send(slot);
}

// True means that a "cloud_key" event will bring the answer. False covers a text already at hand,
// in the outbox or among the known keys, and the case without a server. Asking again for the key
// under way gives true without a second request.
bool DeviceCloudPlatform::key_read_awaited(const std::string& key) {
    if (!bind() || outbox_.contains(cloud_key_slot_prefix + key) || keys_known_.contains(key) ||
        !is_available())
        return false;
    if (!key_fetching_.empty())
        return key_fetching_ == key;
    key_fetching_ = key;
    if (!token_.empty())
        key_fetch();
    else if (!signing_in_)
        sign_in_send(true);
    return true;
}

void DeviceCloudPlatform::key_fetch() {
    const std::string slot = cloud_key_slot_prefix + key_fetching_;
    const engine::HttpRequestId request = engine::HttpClient::current().get(
        controller_, engine::cloud_server_url() + "/v1/slots/" + slot, engine::cloud_request_options(token_));
    requests_[request] = Request{Request::Kind::read, slot, 0, 0};
}

void DeviceCloudPlatform::key_answer(const Value& answer) {
    const std::string key = key_fetching_;
    // Cleared whatever the outcome, which frees the single place for the next key.
    key_fetching_.clear();
    // Empty when a sign-in that put() started for a store has failed: no read was waiting for it.
    if (key.empty())
        return;
    Value event{{"key", key}, {"status", answer.value("status", Value(cloud_sync_failed))}};
    if (event["status"] == Value(0)) {
        const auto waiting = outbox_.find(cloud_key_slot_prefix + key);
        const std::string text =
            waiting != outbox_.end() ? entry_text(waiting->second) : answer.value("resultString", "");
        // A key the server does not have arrives here as status 0 with an empty text, and is
        // remembered like any other, so it is not fetched again.
        keys_known_[key] = text;
        event["text"] = text;
    } else {
        event["errorString"] = answer.value("errorString", "");
    }
    post("cloud_key", event);
}

std::optional<std::string> DeviceCloudPlatform::key_read(const std::string& key) {
    bind();
    // The outbox comes first because it holds the newest text written. Nothing is returned only
    // when neither place has the key; one known to be absent gives "".
    if (const auto waiting = outbox_.find(cloud_key_slot_prefix + key); waiting != outbox_.end())
        return entry_text(waiting->second);
    if (const auto known = keys_known_.find(key); known != keys_known_.end())
        return known->second;
    log_error("cloud: the key cannot be read", key);
    return std::nullopt;
}

void DeviceCloudPlatform::key_store(const std::string& key, const std::string& text) {
    if (!bind())
        return;
    // Remembered apart from the outbox, whose entry goes once the server has confirmed it.
    keys_known_[key] = text;
    put(cloud_key_slot_prefix + key, text, "");
}

void DeviceCloudPlatform::store_send(const std::string& slot) {
    const auto entry = outbox_.find(slot);
    // Without a token or a server the entry simply stays in the outbox, and frame() tries again.
    if (entry == outbox_.end() || token_.empty() || !is_available())
        return;
    const engine::HttpRequestId id = engine::HttpClient::current().post(
        controller_, engine::cloud_server_url() + "/v1/slots/" + slot, *entry->second.body,
        "application/json", engine::cloud_request_options(token_));
    // Marks the slot as under way, which keeps put() and frame() from sending it again before
    // store_answer() clears the mark.
    store_in_flight_[slot] = entry->second.generation;
    requests_[id] = Request{Request::Kind::store, slot, 0, entry->second.generation};
}

void DeviceCloudPlatform::frame() {
    for (const std::string& failure : writer_->failures())
        log_error("cloud device: cannot write", failure);
    if (!bind() || outbox_.empty())
        return;
    // Counts frames between attempts: with a pause of 3, the attempt is followed by three frames
    // that count 2, 1, 0, and the fourth tries again.
    if (retry_in_ > 0) {
        --retry_in_;
        return;
    }
    retry_in_ = cloud_outbox_retry_frames;
    if (token_.empty()) {
        // The key-value store's account is the device's own: made without asking when one is missing.
        const bool keys_waiting = std::any_of(outbox_.begin(), outbox_.end(), [](const auto& entry) {
            return entry.first.starts_with(cloud_key_slot_prefix);
        });
        if (keys_waiting && !signing_in_ && is_available())
            sign_in_send(true);
        return;
    }
    // store_send() changes the requests and the marks but not the outbox, so the loop's iterators
    // stay valid.
    for (const auto& [slot, entry] : outbox_) {
        if (!store_in_flight_.contains(slot))
            store_send(slot);
    }
}

void DeviceCloudPlatform::answer(const engine::AsyncEvent& event) {
    if (!bind() || !event.data.is_object())
        return;
    if (event.kind == "platform_card") {
        // Another card's answer is ignored.
        if (event.data.value("id", Value()) != Value(card_))
            return;
        card_ = engine::platform_card_none;
        if (event.data.value("status", Value()) == Value(0)) {
            signing_in_ = false;
            post("sign_in", {{"id", sign_in_declined_id}, {"name", "Not logged in"}});
        } else {
            sign_in_send(false);
        }
        return;
    }
    if (event.kind != "http")
        return;
    const Value id = event.data.value("id", Value());
    if (!id.is_number_integer())
        return;
    const auto found = requests_.find(id.get<long long>());
    if (found == requests_.end())
        return;
    // Copied and erased before the handler runs, because the handlers can add requests of their
    // own to the map, and a repeated event for this id then finds nothing.
    const Request request = found->second;
    requests_.erase(found);
    switch (request.kind) {
        case Request::Kind::sign_in:
            sign_in_answer(event);
            break;
        case Request::Kind::read:
            read_answer(request, event);
            break;
        case Request::Kind::store:
            store_answer(request, event);
            break;
    }
}

void DeviceCloudPlatform::sign_in_answer(const engine::AsyncEvent& event) {
    signing_in_ = false;
    // Read before the flag is cleared, as the result is handed out further down.
    const bool for_keys = signing_in_for_keys_;
    signing_in_for_keys_ = false;
    // The device's own sign-in answers nobody; a key awaited is read once it is made, or is unreadable.
    const auto failed = [&](const char* why) {
        if (for_keys)
            key_answer({{"status", cloud_sync_failed}, {"errorString", why}});
        else
            post("sign_in", {{"status", cloud_sync_failed}, {"errorString", why}});
    };
    const Value& data = event.data;
    const bool ok = data.value("status", Value()) == Value(engine::http_status_ok);
    log_error("cloud: sign-in", data.value("http_status", Value(0)));
    std::string token;
    if (ok) {
        const Value answer = Value::parse(data.value("result", ""), nullptr, false);
        const auto found = answer.is_object() ? answer.find("token") : answer.end();
        if (found != answer.end() && found->is_string())
            token = found->get<std::string>();
    }
    // Accepts 1 to 256 hexadecimal digits: "12ab" passes, "12-ab" does not. An answer without a
    // token leaves the text empty and fails here too.
    const bool plain = !token.empty() && token.size() <= 256 &&
                       token.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!plain) {
        log_error("cloud: sign-in failed", ok ? "the answer holds no token" : error_text(event));
        failed("sign-in failed");
        return;
    }
    if (!make_folder(dir_)) {
        failed("the account cannot be kept");
        return;
    }
    // Written here and not by the writer thread, because the result decides what follows: token_
    // is set only after the account is on disk, so nothing is stored under an account the next run
    // would not know.
    if (const std::string why = write_atomic(dir_ / cloud_account_file, Value{{"token", token}}.dump(), 0600);
        !why.empty()) {
        log_error("cloud device: cannot write", cloud_account_file, why);
        failed("the account cannot be kept");
        return;
    }
    token_ = token;
    figures_.signed_in = true;
    if (!for_keys)
        post("sign_in", {{"status", 0}});
    else if (!key_fetching_.empty())
        key_fetch();
    // Lets the next frame send the waiting stores instead of sitting out the pause.
    retry_in_ = 0;
}

void DeviceCloudPlatform::read_answer(const Request& request, const engine::AsyncEvent& event) {
    const Value& data = event.data;
    const long http_status =
        data.value("http_status", Value(0)).is_number() ? data["http_status"].get<long>() : 0;
    log_error("cloud: GET", request.slot, http_status);
    const bool key = request.slot.starts_with(cloud_key_slot_prefix);
    // The two kinds of read share the code below and differ only here: a synchronisation is
    // matched by its id, while key_answer() adds the key itself.
    Value result = key ? Value::object() : Value{{"type", "cloud"}, {"id", request.sync_id}};
    const auto waiting = outbox_.find(request.slot);
    if (waiting != outbox_.end()) {
        // A store made while the read was under way is newer than anything the read brought.
        result["status"] = 0;
        result["resultString"] = entry_text(waiting->second);
    } else if (http_status == 404) {
        // A slot that was never stored is a success with an empty text, which keeps a first start
        // apart from a failed read.
        result["status"] = 0;
        result["resultString"] = "";
    } else if (data.value("status", Value()) == Value(engine::http_status_ok)) {
        // The envelope's depth is bounded before it is parsed, as a save file's is.
        const std::string body = data.value("result", "");
        // A body that fails the check becomes a null value and ends in the branch for a bad
        // record.
        const Value answer = file_store_text_is_object(body) ? Value::parse(body, nullptr, false) : Value();
        const auto text = answer.is_object() ? answer.find("text") : answer.end();
        if (text != answer.end() && text->is_string()) {
            result["status"] = 0;
            result["resultString"] = *text;
            // Looked at in place: a copy of a hostile, deeply nested value would overflow the stack.
            const auto version = answer.find("version");
            figures_.version_read =
                version != answer.end() && version->is_number_integer() ? version->get<long long>() : 0;
        } else {
            result["status"] = cloud_sync_failed;
            result["errorString"] = "the cloud service's answer is not a stored record";
        }
    } else {
        result["status"] = cloud_sync_failed;
        result["errorString"] = error_text(event);
    }
    if (key)
        key_answer(result);
    else
        post("cloud", result);
}

void DeviceCloudPlatform::store_answer(const Request& request, const engine::AsyncEvent& event) {
    const Value& data = event.data;
    const long http_status =
        data.value("http_status", Value(0)).is_number() ? data["http_status"].get<long>() : 0;
    log_error("cloud: POST", request.slot, http_status);
    // Cleared before the outcome is looked at: after a failure the mark would otherwise keep
    // frame() from sending the slot again.
    store_in_flight_.erase(request.slot);
    const auto entry = outbox_.find(request.slot);
    if (data.value("status", Value()) != Value(engine::http_status_ok) || entry == outbox_.end())
        return;  // kept in the outbox, sent again within 30 s
    // The body only feeds the figures; the store counts as confirmed even if it does not parse.
    const Value answer = Value::parse(data.value("result", ""), nullptr, false);
    ++figures_.stores_confirmed;
    const auto version = answer.is_object() ? answer.find("version") : answer.end();
    if (version != answer.end() && version->is_number_integer())
        figures_.version_stored = version->get<long long>();
    // The reply confirms a text that has been replaced since, so entry and file both stay.
    if (entry->second.generation != request.generation) {
        store_send(request.slot);  // a newer store came meanwhile
        return;
    }
    outbox_.erase(entry);
    // The removal goes through the same queue as the writes, so it cannot overtake an earlier
    // write of this file.
    writer_->put(dir_ / cloud_outbox_folder / (request.slot + ".json"), nullptr);
}

void DeviceCloudPlatform::post(const char* kind, const Value& data) {
    engine::runtime().post_async(controller_, engine::AsyncEvent{kind, data});
}

bool DeviceCloudPlatform::bind() {
    const o_cloud_save_controller* controller = engine::runtime().first<o_cloud_save_controller>();
    if (!controller)
        return false;
    // The controller's id marks the state's owner. While it is unchanged the call costs a lookup,
    // so it can stand at the top of the other methods.
    if (controller->id() == controller_)
        return true;
    controller_ = controller->id();
    load();
    return true;
}

void DeviceCloudPlatform::load() {
    // The files of the run before are as it left them before they are read.
    writer_->flush();
    dir_ = cloud_device_dir();
    token_.clear();
    outbox_.clear();
    store_in_flight_.clear();
    // Replies to requests of the earlier controller find no entry any more and are ignored by
    // answer().
    requests_.clear();
    signing_in_ = false;
    signing_in_for_keys_ = false;
    key_fetching_.clear();
    // A card the old controller asked is answered by nobody now: the new one asks again.
    if (engine::Input* input = engine::Current<engine::Input>::find();
        input && card_ != engine::platform_card_none)
        input->card().withdraw(card_);
    card_ = engine::platform_card_none;
    retry_in_ = 0;
    if (const std::optional<Value> account = read_object(dir_ / cloud_account_file)) {
        const auto token = account->find("token");
        if (token != account->end() && token->is_string() && !token->get<std::string>().empty())
            token_ = token->get<std::string>();
        else
            set_aside(dir_ / cloud_account_file, "no token");
    }
    figures_.signed_in = !token_.empty();
    const fs::path outbox = dir_ / cloud_outbox_folder;
    std::error_code ec;
    // A missing folder sets ec and gives an empty range, so a device without an outbox passes
    // straight through.
    for (const fs::directory_entry& found : fs::directory_iterator(outbox, ec)) {
        const fs::path path = found.path();
        // stem() cuts the last extension only: "a.b.json" is slot "a.b". A leftover "a.json.tmp"
        // or "a.json.corrupt.1" ends in another extension and is passed over below.
        const std::string slot = path.stem().string();
        if (path.extension() != ".json" || !found.is_regular_file(ec) || !cloud_slot_is_valid(slot))
            continue;
        const std::optional<Value> file = read_object(path);
        if (!file)
            continue;
        const auto text = file->find("text");
        const auto description = file->find("description");
        // The description may be missing, but one of another type marks the file as damaged.
        if (text == file->end() || !text->is_string() ||
            (description != file->end() && !description->is_string())) {
            set_aside(path, "not an outbox entry");
            continue;
        }
        // No slot is marked as under way after the clearing above and the pause is 0, so frame()
        // sends these entries at its next attempt once there is a token.
        outbox_[slot] = Entry{
            std::make_shared<const std::string>(store_body(
                text->get<std::string>(), description != file->end() ? description->get<std::string>() : "")),
            ++generation_};
    }
}

}  // namespace tolvane
