// How the turn flow's stages reach the hit-taking pieces: the table of the thirteen piece objects that
// take the stage events, the answer slot a piece answers through, and the iterator that performs an
// event on every instance of those objects and folds the answers.
#pragma once

#include <array>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_piece;

// One piece object: its name and whether an instance is of it.
struct puzzle_object {
    const char* name;
    bool (*is)(const engine::Instance&);
};

inline constexpr int exploding_kinds = 13;

// The objects that take the stage events, in the order the stages visit them: dots, stones, pacmen,
// fire, bugs, keys, flasks, colour, turn and armour blocks, links, gravity boxes, chains.
const std::array<puzzle_object, exploding_kinds>& dots_exploding_objects();
// The table as the list the stages hand to the iterator.
std::vector<puzzle_object> dots_exploding_list();
// The piece's place in that table, or -1 for the kinds that die inside their own step.
int dots_exploding_index(const engine::Instance& instance);

// Stores a piece's answer to the event being performed.
void event_return(const Value& value);
// Performs the user event on the instance and returns its answer: undefined when it gave none. The
// slot is undefined before and after.
Value dots_gameflow_event_perform(engine::Instance& instance, int number);
// The slot as it stands (undefined between events).
const Value& dots_gameflow_event_slot();

// Performs the user event on every live instance of every object, objects in the table's order and
// each object's instances in creation order. The answers are joined with "or" from false, or with
// "and" from true when all must agree; an instance that gives no answer counts as false. With `asked`
// given, an instance it turns down when its turn comes is neither asked nor counted: for an event the
// instance would take without doing anything.
bool dots_gameflow_event_iterator(const std::vector<puzzle_object>& objects, int number,
                                  bool all_must_agree = false, bool (*asked)(const o_dots_piece&) = nullptr);

}  // namespace tolvane
