/*
 * Sells from a price table and records confirmed purchases in a JSON ledger. purchase shows the
 * confirm screen, and store_desktop_answer writes an unfinished row before it queues "purchased".
 * finish marks that row, and redeliver_unfinished queues again the rows still unmarked. The ledger
 * is read from disk for each operation and rewritten whole, so no copy of it lives in memory
 * between calls.
 */
#include "services/store_desktop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/log.h"
#include "core/values.h"
#include "engine/data/files.h"

namespace tolvane {
namespace {

struct listing {
    std::string title;
    std::string price;
};

// The table is read on first use and kept for the run, so later edits to the file are not seen. A
// failed read is kept as well: the table stays empty and every product is unknown.
const std::map<std::string, listing>& listings() {
    static const std::map<std::string, listing> table = [] {
        std::map<std::string, listing> read;
        const std::filesystem::path path = engine::files_data_dir() / "store" / "products.json";
        std::ifstream in(path);
        // A file that cannot be opened also parses to a discarded value, so missing and damaged
        // files share the branch below.
        const Value root = Value::parse(in, nullptr, false);
        if (!root.is_object()) {
            log_error("store: the price table is missing or damaged", path.string());
            return read;
        }
        // An entry lacking a text title or price is left out, and the others still load.
        for (const auto& [id, entry] : root.items())
            if (entry.is_object() && entry.contains("title") && entry["title"].is_string() &&
                entry.contains("price") && entry["price"].is_string())
                read[id] = {entry["title"].get<std::string>(), entry["price"].get<std::string>()};
        return read;
    }();
    return table;
}

// Writes a temporary file beside the ledger and renames it into place, so a failed write leaves
// the previous ledger as it was. False means the new entries were not stored.
bool ledger_write(const std::vector<store_ledger_entry>& entries) {
    const std::filesystem::path path = store_ledger_path();
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << store_ledger_text(entries);
        // Flushing brings out write errors that buffering would hide until the file closes.
        if (!out.flush()) {
            log_error("store: the ledger could not be written", path.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        log_error("store: the ledger could not be written", path.string(), error.message());
        return false;
    }
    return true;
}

// The counter separates ids made in the same millisecond, as in "desktop-5000-1" and
// "desktop-5000-2". It restarts with each run, where the time tells them apart.
std::string new_transaction_id() {
    static int counter = 0;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return "desktop-" + std::to_string(now) + "-" + std::to_string(++counter);
}

}  // namespace

// One malformed row refuses the whole ledger, so a caller never gets a partial list that it might
// write back.
std::optional<std::vector<store_ledger_entry>> store_ledger_parse(std::string_view text) {
    const Value root = Value::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("transactions") || !root["transactions"].is_array())
        return std::nullopt;
    std::vector<store_ledger_entry> entries;
    for (const Value& row : root["transactions"]) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string() || !row.contains("product") ||
            !row["product"].is_string() || !row.contains("finished") || !row["finished"].is_boolean())
            return std::nullopt;
        entries.push_back(
            {row["id"].get<std::string>(), row["product"].get<std::string>(), row["finished"].get<bool>()});
    }
    return entries;
}

// The keys must match those store_ledger_parse asks for, or the next read refuses the file.
std::string store_ledger_text(const std::vector<store_ledger_entry>& entries) {
    Value rows = Value::array();
    for (const store_ledger_entry& entry : entries)
        rows.push_back({{"id", entry.transaction_id}, {"product", entry.product_id}, {"finished", entry.finished}});
    return Value{{"transactions", rows}}.dump(1);
}

std::string store_ledger_path() {
    return (engine::files_save_dir() / "store_ledger.json").string();
}

std::vector<store_ledger_entry> store_ledger_read() {
    const std::string path = store_ledger_path();
    std::ifstream in(path, std::ios::binary);
    // No ledger yet is normal before the first purchase, so it is not logged, unlike a damaged
    // one.
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    std::optional<std::vector<store_ledger_entry>> entries = store_ledger_parse(text.str());
    if (!entries) {
        log_error("store: the ledger is damaged and is not read", path);
        return {};
    }
    return *entries;
}

std::string StoreDesktop::price_text(const std::string& product_id) {
    const auto found = listings().find(product_id);
    return found == listings().end() ? "" : found->second.price;
}

std::string StoreDesktop::title(const std::string& product_id) {
    const auto found = listings().find(product_id);
    return found == listings().end() ? "" : found->second.title;
}

// An unknown product fails at once. For a known one nothing is queued here; the answer waits for
// the screen to call store_desktop_answer.
void StoreDesktop::purchase(const std::string& product_id) {
    if (listings().find(product_id) == listings().end()) {
        log_error("store: no such product", product_id);
        store_deliver({product_id, "failed", ""});
        return;
    }
    store_world().confirm_screen_show(product_id, title(product_id), price_text(product_id));
}

// Finished rows stay in the ledger with their flag set. An unknown or already finished id changes
// nothing and writes nothing.
void StoreDesktop::finish(const std::string& transaction_id) {
    std::vector<store_ledger_entry> entries = store_ledger_read();
    for (store_ledger_entry& entry : entries)
        if (entry.transaction_id == transaction_id && !entry.finished) {
            entry.finished = true;
            ledger_write(entries);
            return;
        }
}

// The original transaction id is sent again, so that finish can find the row.
void StoreDesktop::redeliver_unfinished() {
    for (const store_ledger_entry& entry : store_ledger_read())
        if (!entry.finished)
            store_deliver({entry.product_id, "purchased", entry.transaction_id});
}

void store_desktop_answer(const std::string& product_id, bool confirmed) {
    if (!confirmed) {
        store_deliver({product_id, "cancelled", ""});
        return;
    }
    // The money is taken once the ledger holds the transaction; only then is it answered.
    std::vector<store_ledger_entry> entries = store_ledger_read();
    // Stored as unfinished, which marks the goods as still owed.
    const store_ledger_entry entry{new_transaction_id(), product_id, false};
    entries.push_back(entry);
    if (!ledger_write(entries)) {
        store_deliver({product_id, "failed", ""});
        return;
    }
    // The row is already on disk during the 30 frames of waiting, so a run that ends in between
    // leaves it for redeliver_unfinished.
    store_deliver({product_id, "purchased", entry.transaction_id}, store_desktop_answer_frames);
}

}  // namespace tolvane
