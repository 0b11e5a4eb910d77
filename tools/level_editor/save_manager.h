// The save manager: the level editor's list of every level file, the editor's saves and the shipped
// levels, each with its preview, a summary and its name, narrowed by what is typed. "Load" puts a level
// into the editor, "Delete" (held) removes an editor save's file, "Export" shows a level's text to copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "puzzle/level_file.h"

namespace tolvane {

// One listed level file.
struct save_entry {
    // The file's first line, its level text, read once at opening.
    std::string save;
    // The level read from it; nullopt for a file that is no level, with the reader's fault.
    std::optional<LevelFile> decoded_save;
    std::string fault;
    // "save_time" of the text, "" when it has none.
    std::string save_time;
    // The name shown: the file name without "sentence_" and ".save".
    std::string filename;
    // Where the file lies: only among the shipped levels, or an editor save of a shipped level's name.
    bool shipped = false;
    bool edited = false;
    engine::SpriteId sprite = engine::no_asset;
    bool preview_done = false;
    engine::InstanceId load_button = engine::noone;
    engine::InstanceId delete_button = engine::noone;
    engine::InstanceId export_button = engine::noone;
};

class o_dots_save_manager : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    std::vector<std::unique_ptr<save_entry>> list_of_saves;
    // The entries the search takes, in the order of list_of_saves; owns none.
    std::vector<save_entry*> list_of_saves_filtered;
    double scroll = 0;
    double scroll_lerp = 0;
    bool is_scroll_bar_clicked = false;
    double preview_w = 190;
    double preview_h = 190;
    double save_region_y = 0;
    double save_region_height = 0;
    double drag_begin = 0;
    engine::InstanceId back_button = engine::noone;
    std::string search_text;
    // The last refused or failed command, shown at the bottom for three seconds.
    std::string status_line;
    std::int64_t status_until = 0;

    // The scroll's lower limit for the filtered list: −(210 n − save_region_height), never above 0.
    double scroll_limit() const;
    // The top of the k-th filtered entry, and whether an entry at that top is in the window.
    double entry_top(size_t k) const { return save_region_y + 210.0 * static_cast<double>(k) + scroll_lerp; }
    bool in_window(double top) const;
    // Rebuilds the filtered list for a search text, showing only the taken entries' buttons.
    void filter(const std::string& text);
    void show_status(std::string line);
    // Previews still to render; at most previews_per_frame are rendered in a frame, the opening's first.
    size_t previews_left() const;
    static constexpr size_t previews_per_frame = 24;

  private:
    void render_previews();
    void load(save_entry& entry);
    void remove(save_entry& entry);
    void close();
    void step_pointer();
    void step_search();

    // A Delete fired during the press still held: the next needs a new press.
    bool delete_fired_ = false;
    // The one surface the previews are rendered through, freed once the last is done.
    engine::SurfaceId surface_ = engine::no_asset;
};

// Whether a name is taken by a search text: the two agree byte by byte over the shorter's length.
bool save_manager_matches(const std::string& filename, const std::string& search);

// The name a level file shows: without its first ".save", then without its first "sentence_".
std::string save_manager_filename(std::string file);

// The summary under a preview: the save time or "unknown time", "Goals:", a line for each colour goal
// above 0 in the order r, g, b, y, p, and "Max turns: N"; each line ended by a line break.
std::string save_manager_summary(const LevelFile& level, const std::string& save_time);

}  // namespace tolvane
