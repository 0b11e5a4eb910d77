/*
 * Puts a yes-or-no question to pieces by performing a user event on them, and folds the answers
 * into one bool. A handler answers by calling event_return, which writes to one slot shared by the
 * whole file. dots_gameflow_event_perform empties that slot before the event and takes its content
 * right after. The iterator repeats this for each listed object, finding pieces by their mask bits
 * for kinds in the fixed table and by the type test for others.
 */
#include "puzzle/gameflow.h"


#include "engine/runtime/runtime.h"
#include "puzzle/pieces.h"

namespace tolvane {

namespace {

// An instance of a class derived from Kind matches too, so one piece can fit several table entries
// if their classes inherit from one another.
template <class Kind>
bool is_of(const engine::Instance& instance) {
    return dynamic_cast<const Kind*>(&instance) != nullptr;
}

Value answer_slot = undefined;

// Numbers are true from 0.5 up, so 0.4 and negative values are false, as is a value that is
// neither boolean nor number.
bool truthy(const Value& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() >= 0.5;
    return false;
}

}  // namespace

const std::array<puzzle_object, exploding_kinds>& dots_exploding_objects() {
    static const std::array<puzzle_object, exploding_kinds> table = {{
        {"o_dots_dot", is_of<o_dots_dot>},
        {"o_dots_stone", is_of<o_dots_stone>},
        {"o_dots_pacman", is_of<o_dots_pacman>},
        {"o_dots_fire_2", is_of<o_dots_fire_2>},
        {"o_dots_bug", is_of<o_dots_bug>},
        {"o_dots_key", is_of<o_dots_key>},
        {"o_dots_flask", is_of<o_dots_flask>},
        {"o_dots_color_block", is_of<o_dots_color_block>},
        {"o_dots_turn_block", is_of<o_dots_turn_block>},
        {"o_dots_bomb_block", is_of<o_dots_bomb_block>},
        {"o_dots_link", is_of<o_dots_link>},
        {"o_dots_gravity_box", is_of<o_dots_gravity_box>},
        {"o_dots_chain", is_of<o_dots_chain>},
    }};
    return table;
}

std::vector<puzzle_object> dots_exploding_list() {
    const auto& table = dots_exploding_objects();
    return {table.begin(), table.end()};
}

// The first matching entry wins, so the table's order decides for an instance that fits two.
int dots_exploding_index(const engine::Instance& instance) {
    const auto& table = dots_exploding_objects();
    for (int i = 0; i < exploding_kinds; ++i)
        if (table[static_cast<size_t>(i)].is(instance))
            return i;
    return -1;
}

void event_return(const Value& value) {
    answer_slot = value;
}

const Value& dots_gameflow_event_slot() {
    return answer_slot;
}

Value dots_gameflow_event_perform(engine::Instance& instance, int number) {
    // Emptying the slot first keeps an older answer from passing for this one. An event performed
    // inside the handler empties it as well, so a handler has to give its own answer after such a
    // call.
    answer_slot = undefined;
    engine::runtime().perform_user_event(instance.id(), number);
    Value taken = std::move(answer_slot);
    answer_slot = undefined;
    return taken;
}

bool dots_gameflow_event_iterator(const std::vector<puzzle_object>& objects, int number, bool all_must_agree,
                                  bool (*asked)(const o_dots_piece&)) {
    engine::Runtime& rt = engine::runtime();
    // One collection in creation order, then object by object, so an instance made by an event is not
    // asked in the same pass.
    const std::vector<o_dots_piece*> live = rt.all<o_dots_piece>();
    const auto& table = dots_exploding_objects();
    // This start value is also the result when no piece is asked.
    bool result = all_must_agree;
    const auto ask = [&](o_dots_piece* instance) {
        if (instance->engine::Instance::is_destroyed() || (asked && !asked(*instance)))
            return;
        // The event is performed before the fold, so a piece still receives it when the result is
        // already settled. Answers of false, true, false join to true with "or" and to false with
        // "and".
        const bool answer = truthy(dots_gameflow_event_perform(*instance, number));
        result = all_must_agree ? (result && answer) : (result || answer);
    };
    for (const puzzle_object& object : objects) {
        size_t entry = 0;
        while (entry < table.size() && table[entry].is != object.is)
            ++entry;
        if (entry < table.size()) {
            // The pieces of the table's entry, in creation order, known by each piece's own bits.
            const int bit = 1 << entry;
            for (o_dots_piece* instance : live)
                if (instance->exploding_mask() & bit)
                    ask(instance);
        } else {
            // An object outside the table is asked of every piece.
            for (o_dots_piece* instance : live)
                if (object.is(*instance))
                    ask(instance);
        }
    }
    return result;
}

}  // namespace tolvane
