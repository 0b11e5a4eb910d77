#include "services/cloud_snapshot.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/values.h"
#include "engine/data/base64.h"

namespace tolvane {

std::vector<std::string> cloudsave_get_file_list() {
    return {save_files_in_cloud_snapshot.begin(), save_files_in_cloud_snapshot.end()};
}

std::string cloud_snapshot_encode(const std::string& game_version) {
    Value snapshot = Value::object();
    for (const std::string& file : cloudsave_get_file_list()) {
        std::string text = file_text_read(file);
        if (!text.empty() && !file_store_text_is_object(text)) {
            log_error("cloud snapshot: the save file does not read as a save; carried empty", file);
            text.clear();
        }
        snapshot[file] = std::move(text);
    }
    snapshot["snapshot_format"] = cloud_snapshot_format;
    snapshot["game_version"] = game_version;
    return engine::base64_encode(cloud_record_text(snapshot));
}

std::optional<SaveRestoreFiles> cloud_snapshot_decode(std::string_view snapshot, std::string& why) {
    if (snapshot.size() > cloud_snapshot_longest) {
        why = "the snapshot is larger than 64 MB";
        return std::nullopt;
    }
    const std::optional<std::string> bytes = engine::base64_decode(snapshot);
    if (!bytes) {
        why = "the snapshot is not base64";
        return std::nullopt;
    }
    // The bound on nesting comes before the parse, so a hostile depth costs nothing but the scan.
    if (!file_store_text_is_object(*bytes)) {
        why = "the snapshot is not a JSON object";
        return std::nullopt;
    }
    const Value root = Value::parse(*bytes, nullptr, false);
    if (!root.is_object()) {
        why = "the snapshot is not a JSON object";
        return std::nullopt;
    }
    if (const auto format = root.find("snapshot_format");
        format != root.end() && format->is_number() && format->get<double>() > cloud_snapshot_format) {
        why = "cloud snapshot made by a newer version (format " + format->dump() + "); not restored";
        return std::nullopt;
    }
    SaveRestoreFiles files;
    for (const std::string& name : cloudsave_get_file_list()) {
        const auto entry = root.find(name);
        if (entry != root.end() && !entry->is_string()) {
            why = "the snapshot's entry is not a text: " + name;
            return std::nullopt;
        }
        std::string text = entry == root.end() ? "" : entry->get<std::string>();
        if (!text.empty() && !file_store_text_is_object(text)) {
            why = "the snapshot's entry is not a save file: " + name;
            return std::nullopt;
        }
        files.emplace_back(name, std::move(text));
    }
    // Without a main save the restored game would start as a first launch and restore again, for ever.
    if (files.front().second.empty()) {
        why = "the snapshot holds no main save";
        return std::nullopt;
    }
    return files;
}

namespace {

// The length of the well-formed UTF-8 sequence the text starts with (no overlong form, no surrogate,
// nothing above U+10FFFF), or 0.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto at = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
    const unsigned char lead = at(0);
    const auto tail = [&](std::size_t k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return at(1) >= low && at(1) <= high && tail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return at(1) >= low && at(1) <= high && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

void cloud_json_text_append(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.reserve(start + text.size() + text.size() / 8 + 2);
    out.push_back('"');
    std::size_t plain = 0;  // the start of the run not yet copied
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Eight bytes at a time while none of them is a quote, a backslash, a control or above ASCII.
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        while (k + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + k, 8);
            const std::uint64_t quote = word ^ (ones * '"'), backslash = word ^ (ones * '\\');
            const std::uint64_t special =
                (word | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) |
                 ((word - ones * 0x20) & ~word)) &
                highs;
            if (special)
                break;
            k += 8;
        }
        if (k >= text.size())
            break;
        const auto c = static_cast<unsigned char>(text[k]);
        if (c >= 0x80) {
            // Well-formed UTF-8 is written as it is; anything else by the library's own rules.
            const std::size_t length = utf8_sequence_length(text.substr(k));
            if (length == 0) {
                out.resize(start);
                out += Value(std::string(text)).dump(-1, ' ', false, Value::error_handler_t::replace);
                return;
            }
            k += length - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, k - plain);
        plain = k + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out.push_back('"');
}

std::string cloud_record_text(const Value& record) {
    if (!record.is_object())
        return record.dump(-1, ' ', false, Value::error_handler_t::replace);
    std::string out = "{";
    for (const auto& [key, value] : record.items()) {
        if (out.size() > 1)
            out.push_back(',');
        cloud_json_text_append(out, key);
        out.push_back(':');
        if (value.is_string())
            cloud_json_text_append(out, value.get_ref<const std::string&>());
        else
            out += value.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
    out.push_back('}');
    return out;
}

std::optional<Value> cloud_record_decode(std::string_view text) {
    // The bound on nesting before the parse, as for a save file.
    if (!file_store_text_is_object(text))
        return std::nullopt;
    const Value cloud = Value::parse(text, nullptr, false);
    if (!cloud.is_object())
        return std::nullopt;
    Value record = cloud;
    for (const char* snapshot : {"last", "backup"}) {
        const auto found = cloud.find(snapshot);
        if (found != cloud.end() && !found->is_string())
            log_error("cloud record: the snapshot is not a text; taken as empty", snapshot);
        record[snapshot] = found != cloud.end() && found->is_string() ? *found : Value("");
    }
    for (const char* stamp : {"last_datetime", "backup_datetime"}) {
        const auto when = cloud.find(stamp);
        if (when == cloud.end())
            continue;
        if (!when->is_number() || !std::isfinite(when->get<double>())) {
            log_error("cloud record: the date-time is not a number; dropped", stamp);
            record.erase(stamp);
        }
    }
    return record;
}

}  // namespace tolvane
