// The file store's hot paths: minifying a large save (beside simdjson's minifier on the same bytes, when
// it is there), minifying text that is already minified, and one whole key write on a 100 KB main save
// with each of its stages measured on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/save_shape.h"
#include "core/file_store.h"
#include "engine/data/files.h"

#ifdef TOLVANE_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using tolvane::Value;

Value make_save(size_t target_bytes) {
    return tolvane::bench::make_main_save(target_bytes);
}

// Pretty-printed with reals written the long way ("30.000000"), as other writers of the format do.
std::string pretty_save(size_t bytes) {
    std::string text = make_save(bytes).dump(4);
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '.' && i > 0 && isdigit(static_cast<unsigned char>(text[i - 1]))) {
            size_t j = i + 1;
            while (j < text.size() && isdigit(static_cast<unsigned char>(text[j])))
                out += text[j++];
            for (size_t pad = j - i - 1; pad < 6; ++pad)
                out += '0';
            i = j - 1;
        }
    }
    return out;
}

const std::string& pretty_1mb() {
    // About 1 MB once pretty-printed: the compact form is a little under half of it.
    static const std::string text = pretty_save(520 * 1024);
    return text;
}

void BM_json_minifying_pretty(benchmark::State& state) {
    const std::string& text = pretty_1mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::json_minifying(text).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["output_bytes"] = static_cast<double>(tolvane::json_minifying(text).size());
}
BENCHMARK(BM_json_minifying_pretty);

#ifdef TOLVANE_HAVE_SIMDJSON
void BM_simdjson_minify_pretty(benchmark::State& state) {
    const std::string& text = pretty_1mb();
    std::unique_ptr<char[]> out(new char[text.size() + simdjson::SIMDJSON_PADDING]);
    for (auto _ : state) {
        size_t size = 0;
        benchmark::DoNotOptimize(simdjson::minify(text.data(), text.size(), out.get(), size));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_simdjson_minify_pretty);
#endif

void BM_json_minifying_already_minified(benchmark::State& state) {
    const std::string text(tolvane::json_minifying(pretty_1mb()));
    for (auto _ : state) {
        const std::string_view result = tolvane::json_minifying(text);
        if (result.data() != text.data())
            state.SkipWithError("minified text was copied");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_json_minifying_already_minified);

// ---- one key write on a 100 KB main save, whole and by stage -------------------------------------

class SaveArea {
  public:
    SaveArea() {
        dir_ = std::filesystem::temp_directory_path() / ("tolvane_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
        const std::string text = make_save(100 * 1024).dump();
        tolvane::file_text_write("chat.kestel_save", text);
        bytes_ = text.size();
    }
    ~SaveArea() { std::filesystem::remove_all(dir_); }
    size_t bytes() const { return bytes_; }

  private:
    std::filesystem::path dir_;
    size_t bytes_ = 0;
};

SaveArea& save_area() {
    static SaveArea area;
    return area;
}

void BM_file_set_value_100kb(benchmark::State& state) {
    save_area();
    int player = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::file_set_value("chat.kestel_save", "current_player", player ^= 3));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save_area().bytes()));
}
BENCHMARK(BM_file_set_value_100kb)->Unit(benchmark::kMicrosecond);

// The game's mode: three writes to the main save in a frame, held, and the one write at the frame's end.
// The figure per write is the frame's whole cost over three.
void BM_file_set_value_100kb_coalesced_frame(benchmark::State& state) {
    save_area();
    tolvane::file_store_coalesce_writes(true);
    int player = 1;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(
                tolvane::file_set_value("chat.kestel_save", "current_player", player ^= 3));
        tolvane::file_store_flush();
    }
    tolvane::file_store_coalesce_writes(false);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_file_set_value_100kb_coalesced_frame)->Unit(benchmark::kMicrosecond);

// A held write alone, as the frame's thread pays for it before the frame ends.
void BM_file_set_value_100kb_held(benchmark::State& state) {
    save_area();
    tolvane::file_store_coalesce_writes(true);
    tolvane::file_set_value("chat.kestel_save", "current_player", 1);
    int player = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::file_set_value("chat.kestel_save", "current_player", player ^= 3));
    tolvane::file_store_coalesce_writes(false);
}
BENCHMARK(BM_file_set_value_100kb_held)->Unit(benchmark::kMicrosecond);

// The game's frame: one write to the main save and the frame's end, which encodes it and hands it to the
// writer thread. CPU time is the frame's thread alone; the _all_threads line adds the writer's (the
// difference is the writer thread's CPU). A frame that outruns the disk waits for the writer when 64
// writes are queued, so the wall time is the disk's pace.
void BM_file_set_value_100kb_frame_end(benchmark::State& state) {
    save_area();
    tolvane::file_store_coalesce_writes(true);
    int player = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tolvane::file_set_value("chat.kestel_save", "current_player", player ^= 3));
        tolvane::file_store_end_frame();
    }
    tolvane::file_store_coalesce_writes(false);
}
BENCHMARK(BM_file_set_value_100kb_frame_end)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_file_set_value_100kb_frame_end)
    ->Name("BM_file_set_value_100kb_frame_end_all_threads")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_stage_read(benchmark::State& state) {
    save_area();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save"));
}
BENCHMARK(BM_stage_read)->Unit(benchmark::kMicrosecond);

void BM_stage_parse(benchmark::State& state) {
    save_area();
    const std::string text =
        *tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save");
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::parse(text, nullptr, false));
}
BENCHMARK(BM_stage_parse)->Unit(benchmark::kMicrosecond);

void BM_stage_change(benchmark::State& state) {
    save_area();
    Value root =
        Value::parse(*tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save"));
    int player = 1;
    for (auto _ : state) {
        root["current_player"] = player ^= 3;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_stage_change)->Unit(benchmark::kMicrosecond);

void BM_stage_encode(benchmark::State& state) {
    save_area();
    const Value root =
        Value::parse(*tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save"));
    for (auto _ : state)
        benchmark::DoNotOptimize(root.dump(-1, ' ', false, Value::error_handler_t::replace));
}
BENCHMARK(BM_stage_encode)->Unit(benchmark::kMicrosecond);

void BM_stage_minify(benchmark::State& state) {
    save_area();
    const std::string text =
        Value::parse(*tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save"))
            .dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::json_minifying(text));
}
BENCHMARK(BM_stage_minify)->Unit(benchmark::kMicrosecond);

void BM_stage_atomic_write(benchmark::State& state) {
    save_area();
    const std::string text =
        *tolvane::engine::files_read_text(tolvane::engine::FileArea::save, "chat.kestel_save");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tolvane::engine::files_write_text(tolvane::engine::FileArea::save, "chat.kestel_save", text));
}
BENCHMARK(BM_stage_atomic_write)->Unit(benchmark::kMicrosecond);

// ---- reads of a large main save: the start-up's and a frame's --------------------------------------

// A main save of a very long game: `rows` plot rows (about 43 bytes each) besides the usual keys.
class LargeSaveArea {
  public:
    explicit LargeSaveArea(int rows) {
        dir_ = std::filesystem::temp_directory_path() / ("tolvane_bench_large_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::string text = R"({"current_player":2,"live_timer":-4,"levels":{"0":[3,3,2,1,0,0]},)"
                           R"("levels_lock":{"stars_goal":0,"list":1},"plot":[)";
        for (int row = 0; row < rows; ++row) {
            if (row)
                text += ',';
            text += R"({"tab":"chat_)" + std::to_string(row) +
                    R"(","track":43.02,"last_message_time":45129.48,)"
                    R"("messages":[]})";
        }
        text += "]}";
        text_ = std::move(text);
    }
    ~LargeSaveArea() { std::filesystem::remove_all(dir_); }
    // Puts the save in place as a new file, as a launch finds it.
    void place() const {
        setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
        tolvane::engine::files_write_text(tolvane::engine::FileArea::save, "chat.kestel_save", text_);
    }
    size_t bytes() const { return text_.size(); }

  private:
    std::filesystem::path dir_;
    std::string text_;
};

LargeSaveArea& large_save() {
    static LargeSaveArea area(250'000);  // about 10 MB
    return area;
}

// The reads of the main save a launch makes before its first frame, on a save just put in place.
void BM_large_save_start_up_reads(benchmark::State& state) {
    const LargeSaveArea& area = large_save();
    using tolvane::save_get_nested_value;
    using tolvane::save_get_value;
    for (auto _ : state) {
        state.PauseTiming();
        area.place();
        state.ResumeTiming();
        benchmark::DoNotOptimize(save_get_value("current_player", 2));
        benchmark::DoNotOptimize(save_get_value("live_timer", -1));
        benchmark::DoNotOptimize(save_get_value("levels", Value::object(), false, true));
        benchmark::DoNotOptimize(save_get_nested_value(Value::array({"levels_lock", "stars_goal"}), 0));
        benchmark::DoNotOptimize(save_get_nested_value(Value::array({"levels_lock", "list"}), 0));
        benchmark::DoNotOptimize(save_get_value("pending_chat", Value::array({"", -4})));
        benchmark::DoNotOptimize(save_get_value("plot", Value::array(), true).size());
        benchmark::DoNotOptimize(save_get_value("map", Value::object()));
    }
    state.counters["save_bytes"] = static_cast<double>(area.bytes());
}
BENCHMARK(BM_large_save_start_up_reads)->Unit(benchmark::kMillisecond)->Iterations(3);

// A frame's reads of the main save, the file unchanged since the last frame.
void BM_large_save_frame_reads(benchmark::State& state) {
    const LargeSaveArea& area = large_save();
    area.place();
    tolvane::save_get_value("current_player", 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tolvane::save_get_value("current_player", 2));
        benchmark::DoNotOptimize(tolvane::save_get_value("live_timer", -1));
        benchmark::DoNotOptimize(
            tolvane::save_get_nested_value(Value::array({"levels_lock", "stars_goal"}), 0));
    }
    state.counters["save_bytes"] = static_cast<double>(area.bytes());
}
BENCHMARK(BM_large_save_frame_reads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
