// A small pull reader for the plot files: it walks JSON text in place and decodes only what the
// loader asks for, so the plot loads straight into its records without a document in between.
// Internal to the narrative folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::plot_json {

enum class Kind { object, array, string, number, boolean, null, end, invalid };

class Reader {
  public:
    explicit Reader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // The kind of the next value (after whitespace), without consuming it.
    Kind peek();

    // Objects: begin_object(), then while next_key(key) read or skip the value. The key view stays
    // valid until the next call (it may point into a scratch buffer when the key has escapes).
    bool begin_object();
    bool next_key(std::string_view& key);
    // Arrays: begin_array(), then while next_element() read or skip the element.
    bool begin_array();
    bool next_element();

    bool read_string(std::string& out);
    bool read_number(double& out);
    bool read_bool(bool& out);
    bool read_null();
    // Skips any value; `raw` gets its text as written.
    bool skip_value(std::string_view* raw = nullptr);

    // True once the whole text has been read (only whitespace left).
    bool at_end();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Sets an error at the current position unless one is already set; returns false.
    bool fail(const std::string& message);
    // "line L, column C" of the current position.
    std::string position() const;

  private:
    void skip_whitespace();
    bool expect(char c);
    bool scan_string(std::string* out, std::string_view* view);
    bool scan_number(double* out);

    const char* begin_;
    const char* p_;
    const char* end_;
    std::string error_;
    std::string scratch_;
    bool first_in_container_ = false;
};

}  // namespace tolvane::plot_json
