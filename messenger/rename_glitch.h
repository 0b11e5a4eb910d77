// The rename of the contact "uknown" in "Jeremy - cons": when line 44.04 or 45.02 arrives, the screen
// zooms into the header, glitch symbols eat the name, it morphs its length and turns into the new
// name while the phone vibrates, and the symbols give it back. The rename is saved and happens once
// per save. The effect's timeline is counted in frames of the chat screen's step.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

class o_chat_message_list;

struct chat_rename_effect {
    double rename_glitch_phase = 0;  // 0..100
    double rename_zoom_scale = 1;    // 1..1.7
    bool is_glitch_running = false;  // the glitch animation plays (its delay included)
    bool is_zoom_running = false;    // the zoom timeline plays
    int frames_since_start = 0;
    double jeremy_rename_effect_time = 6;
    std::string jeremy_name_before_glitch;
    std::string jeremy_name_after_glitch;
    std::string jeremy_name_glitch_current;
    std::string jeremy_name_glitch;
    bool is_jeremy_renamed = false;
};

// The 21 glitch symbols.
const std::vector<std::string>& chat_rename_glitch_symbols();
// Whether the full id of a message pushed into that chat starts the rename.
bool chat_jeremy_rename_is_trigger(const std::string& tab, double full_id);

void chat_jeremy_rename_effect_init(o_chat_message_list& list);
// Starts the effect unless the save already holds the rename.
void chat_jeremy_rename_effect_start(o_chat_message_list& list);
// One frame: the name's glitch, length morph and rename, and the zoom of the view.
void chat_jeremy_rename_effect_step(o_chat_message_list& list);
// The view back at scale 1 and the effect dropped (the chat screen closes).
void chat_jeremy_rename_effect_end(o_chat_message_list& list);
// A rebuilt history that already holds a trigger line while the save lacks the rename (the app
// stopped between the two): the rename is saved without the effect.
void chat_jeremy_rename_settle_from_history(const std::string& tab, const std::vector<double>& full_ids);
// The open chat's zoom runs (it holds the controls like a transition).
bool chat_jeremy_rename_zoom_is_running();

}  // namespace tolvane
