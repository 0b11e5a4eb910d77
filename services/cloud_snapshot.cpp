#include "services/cloud_snapshot.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/file_store.h"
#include "core/json_text_kinds.h"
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
    const std::size_t n = text.size();
    // Room for the quotes and every byte written as two; a control written as six makes its own room.
    out.resize(start + 2 * n + 2);
    char* o = out.data() + start;
    *o++ = '"';
    const char* s = text.data();
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they hold no control and above ASCII only whole two-byte
        // sequences: copied with a backslash before each quote and backslash.
        while (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const auto mask = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
            const unsigned high = mask(v);
            // Signed bytes: those above ASCII are below zero, so "below 0x20" holds them as well.
            if ((mask(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20))) & ~high) != 0)
                break;
            unsigned length = 16;
            if (high != 0) {
                // Leads 0xC2..0xDF are -62..-33 signed, continuations 0x80..0xBF are -128..-65.
                unsigned lead = mask(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)),
                                                   _mm_cmplt_epi8(v, _mm_set1_epi8(-32))));
                const unsigned tail = mask(_mm_cmplt_epi8(v, _mm_set1_epi8(-64)));
                if ((lead | tail) != high)
                    break;
                if (lead & 0x8000u) {  // its continuation is in the next block
                    length = 15;
                    lead &= 0x7FFFu;
                }
                if (tail != lead << 1)
                    break;
            }
            const unsigned escape =
                mask(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))) &
                ((1u << length) - 1);
            if (escape == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
                o += length;
            } else {
                for (unsigned k = 0; k < length; ++k) {
                    *o = '\\';
                    o += (escape >> k) & 1;
                    *o++ = s[i + k];
                }
            }
            i += length;
        }
#endif
        // Plain ASCII, quotes, backslashes and two-byte UTF-8 sequences, the bulk of a save's texts, one
        // step each with nothing to mispredict: two bytes are written, one or two kept. Anything else, and
        // the last byte, goes the long way below.
        while (i + 1 < n) {
            const auto c = static_cast<unsigned char>(s[i]), next = static_cast<unsigned char>(s[i + 1]);
            const unsigned char kind = json_text::kinds[c];
            const bool pair =
                kind == json_text::two_byte_lead && json_text::kinds[next] == json_text::continuation;
            if ((kind > json_text::two_byte_lead) | ((kind == json_text::two_byte_lead) & !pair))
                break;
            const bool escape = kind == json_text::escaped;
            o[0] = escape ? '\\' : static_cast<char>(c);
            o[1] = escape ? static_cast<char>(c) : static_cast<char>(next);
            o += 1 + (escape | pair);
            i += 1 + pair;
        }
        if (i == n)
            break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Well-formed UTF-8 is written as it is; anything else by the library's own rules.
            std::size_t length = 0;
            if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
                length = 2;
            else
                length = utf8_sequence_length(text.substr(i));
            if (length == 0) {
                out.resize(start);
                out += Value(std::string(text)).dump(-1, ' ', false, Value::error_handler_t::replace);
                return;
            }
            std::memcpy(o, s + i, length);
            o += length;
            i += length;
            continue;
        }
        ++i;
        if (c >= 0x20 && c != '"' && c != '\\') {  // the last byte
            *o++ = static_cast<char>(c);
            continue;
        }
        *o++ = '\\';
        switch (c) {
            case '"':
            case '\\':
                *o++ = static_cast<char>(c);
                break;
            case '\b':
                *o++ = 'b';
                break;
            case '\f':
                *o++ = 'f';
                break;
            case '\n':
                *o++ = 'n';
                break;
            case '\r':
                *o++ = 'r';
                break;
            case '\t':
                *o++ = 't';
                break;
            default: {
                // Four more bytes than the room counted for this one.
                const std::size_t at = static_cast<std::size_t>(o - out.data());
                out.resize(out.size() + 4);
                o = out.data() + at;
                *o++ = 'u';
                *o++ = '0';
                *o++ = '0';
                *o++ = hex[c >> 4];
                *o++ = hex[c & 15];
            }
        }
    }
    *o++ = '"';
    out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string cloud_record_text(const Value& record) {
    if (!record.is_object())
        return record.dump(-1, ' ', false, Value::error_handler_t::replace);
    // The room the texts' writing takes at most, so the record is never moved as it grows.
    std::size_t room = 2;
    for (const auto& [key, value] : record.items()) {
        room += 2 * key.size() + 4;
        if (value.is_string())
            room += 2 * value.get_ref<const std::string&>().size() + 2;
        else
            room += 32;
    }
    std::string out;
    out.reserve(room);
    out.push_back('{');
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
