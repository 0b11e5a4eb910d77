// The bot on the phone's calls, as a player takes them: Accept on the ringing screen, and for the number
// the story waits for the calls tab, its keys and the call button; the call then ends by itself.
#include <string>

#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "phone/calls.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

bool is_awaited_number(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool PlayBot::act_on_calls() {
    const std::string& s = view_.screen;
    if (s == "incoming call") {
        // The screen shows Accept once it rings; until then the bot waits for it.
        if (const ProbeControl* accept = view_.find("call accept")) {
            trace("call accepted");
            ++report_.calls_answered;
            tap(accept->rect.centre_x(), accept->rect.centre_y());
        }
        return true;
    }
    if (s == "outgoing call") {
        // An accepted or awaited call ends with its voice; any other call the bot hangs up.
        const o_ui_outcoming_call* call = engine::runtime().first<o_ui_outcoming_call>();
        if (call && !call->is_incoming_call && !calls_number_is_awaited(call->dialed_number))
            if (const ProbeControl* hang_up = view_.find("call button");
                hang_up && hang_up->text == "hang-up")
                tap(hang_up->rect.centre_x(), hang_up->rect.centre_y());
        return true;
    }
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc || !is_awaited_number(dc->need_to_call_number))
        return false;
    const std::string& wanted = dc->need_to_call_number;
    const ProbeControl* pad_call = view_.find("pad call");
    if (!pad_call) {
        if (s == "chat") {
            back();
            return true;
        }
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "tab" && c.text == "1") {
                tap(c.rect.centre_x(), c.rect.centre_y());
                return true;
            }
        return false;
    }
    const std::string& typed = pad_call->text;
    if (typed == wanted) {
        trace("call placed");
        ++report_.calls_placed;
        tap(pad_call->rect.centre_x(), pad_call->rect.centre_y());
        return true;
    }
    if (wanted.rfind(typed, 0) != 0) {
        if (const ProbeControl* del = view_.find("pad delete"))
            tap(del->rect.centre_x(), del->rect.centre_y());
        return true;
    }
    const std::string digit(1, wanted[typed.size()]);
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "pad key" && c.text == digit) {
            tap(c.rect.centre_x(), c.rect.centre_y());
            return true;
        }
    return false;
}

}  // namespace tolvane
