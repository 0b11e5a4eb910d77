// Scripts as data: action values and the script registry.
//
// A script is held as a value by its name: a text that names a function registered here by the engine
// layer's users (core or any subsystem). Running an action value looks that name up and calls the
// function; nothing outside the registry can ever run, whatever a save or data file holds.
//
// An action value is exactly one of: -4 (no action); a whole number 10 to 25, the user event
// (value - 10) of the control's owner; a script name, run without arguments; or an array of one to
// seven elements, a script name followed by up to six arguments. Anything else is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

using ScriptArguments = std::vector<Value>;
using Script = std::function<Value(const ScriptArguments&)>;

// Registers (or replaces) a script under its name.
void script_register(std::string name, Script script);
void script_unregister(std::string_view name);
// Whether the value is the name of a registered script.
bool script_exists(const Value& script);

// True for a plain number equal to one of 10 to 25; false for arrays, -4 and every other value.
bool is_user_event(const Value& action);

// For an array, whether element 0 names a script; otherwise whether the value itself does.
bool script_exists_array(const Value& action);

// Whether the value has one of the shapes of an action value (the script need not be registered).
bool action_value_is_valid(const Value& action);

// Runs a script or a script array with its arguments and returns the script's result. -4, an array of
// 0 or more than 7 elements, and a name that no script has run nothing and give undefined (the last
// with an error line, as it means bad data).
Value script_execute_array(const Value& action);

// Runs the script with the array's elements as arguments (at most the first 15). An undefined script
// runs nothing and gives undefined.
Value script_execute_ext(const Value& script, const Value& arguments);

// The full dispatch of a control's action: nothing for -4; a user-event number is performed on
// `owner`; a script or script array runs as `runner` (as the current instance when `runner` is gone
// or noone). An unknown script runs nothing and notes "ACTION NOT EXIST!" in the debug log. True when
// something ran.
bool action_value_run(const Value& action, engine::InstanceId owner, engine::InstanceId runner);

// Destroys the instance; its destroy handler runs.
void destroy_event(engine::InstanceId instance);

// Called first in a creation handler, as the new instance: when another instance of its object exists,
// destroys the caller and returns true; otherwise makes it persistent and returns false.
bool singleton();

}  // namespace tolvane
