/*
 * Keeps a table of named functions and runs them from data values. Script calls, plain or with
 * arguments, end in one lookup that calls the function with its argument list, so a script must be
 * registered before an action naming it runs. Control actions are sorted first into nothing, a
 * user event or a script. The last two functions destroy instances and keep a type to a single
 * one.
 */
#include "core/scripts.h"

#include <cmath>
#include <map>
#include <typeinfo>

#include "core/log.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

constexpr size_t max_action_elements = 7;
constexpr size_t max_ext_arguments = 15;

// The static is built at first use, so registering works even from another source's static
// initialiser. The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, Script, std::less<>>& registry() {
    static std::map<std::string, Script, std::less<>> scripts;
    return scripts;
}

const Script* find_script(const Value& script) {
    if (!script.is_string())
        return nullptr;
    const auto& scripts = registry();
    const auto it = scripts.find(script.get_ref<const std::string&>());
    return it == scripts.end() ? nullptr : &it->second;
}

bool is_none(const Value& value) {
    return value.is_number() && value.get<double>() == noone;
}

Value run(const Value& script, ScriptArguments arguments) {
    const Script* found = find_script(script);
    if (!found) {
        log_error("no such script", value_to_text(script));
        return undefined;
    }
    return (*found)(arguments);
}

}  // namespace

void script_register(std::string name, Script script) {
    registry()[std::move(name)] = std::move(script);
}

void script_unregister(std::string_view name) {
    auto& scripts = registry();
    if (const auto it = scripts.find(name); it != scripts.end())
        scripts.erase(it);
}

bool script_exists(const Value& script) {
    return find_script(script) != nullptr;
}

bool is_user_event(const Value& action) {
    if (!action.is_number())
        return false;
    const double v = action.get<double>();
    // 12.5 passes the bounds but fails the floor test, and NaN fails the comparisons, so what gets
    // through casts to int without loss.
    return v >= 10 && v <= 25 && v == std::floor(v);
}

bool script_exists_array(const Value& action) {
    if (action.is_array())
        return !action.empty() && script_exists(action[0]);
    return script_exists(action);
}

bool action_value_is_valid(const Value& action) {
    if (is_none(action) || is_user_event(action) || action.is_string())
        return true;
    return action.is_array() && !action.empty() && action.size() <= max_action_elements &&
           action[0].is_string();
}

Value script_execute_array(const Value& action) {
    if (is_none(action))
        return undefined;
    if (action.is_array()) {
        if (action.empty() || action.size() > max_action_elements) {
            log_error("refused an action array of", action.size(), "elements");
            return undefined;
        }
        // ["a", 5] runs "a" with the one argument 5; a one-element array gives an empty list.
        return run(action[0], ScriptArguments(action.begin() + 1, action.end()));
    }
    return run(action, {});
}

Value script_execute_ext(const Value& script, const Value& arguments) {
    if (script.is_null())
        return undefined;
    ScriptArguments list;
    // Elements past the fifteenth are dropped without an error line, and arguments that are not an
    // array leave the list empty.
    if (arguments.is_array()) {
        const size_t n = std::min(arguments.size(), max_ext_arguments);
        list.assign(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return run(script, std::move(list));
}

bool action_value_run(const Value& action, engine::InstanceId owner, engine::InstanceId runner) {
    if (is_none(action))
        return false;
    if (is_user_event(action)) {
        // The value 12 performs event 2 on the owner; the runner plays no part here.
        engine::runtime().perform_user_event(owner, static_cast<int>(action.get<double>()) - 10);
        return true;
    }
    // The registry is asked before running, so an unknown name ends in this note and false, not in
    // the error line of run.
    if (!action_value_is_valid(action) || !script_exists_array(action)) {
        log("ACTION NOT EXIST!");
        return false;
    }
    if (engine::runtime().exists(runner)) {
        engine::runtime().with_instance(runner, [&](engine::Instance&) { script_execute_array(action); });
    } else {
        script_execute_array(action);
    }
    // True means that the script was called, whatever it returned.
    return true;
}

void destroy_event(engine::InstanceId instance) {
    engine::runtime().destroy(instance);
}

bool singleton() {
    auto& rt = engine::runtime();
    engine::Instance* self = rt.self();
    if (!self)
        return false;
    for (engine::Instance* other : rt.all<engine::Instance>()) {
        // Exact dynamic types are compared, so an instance of a derived type does not count as
        // another one.
        if (other != self && typeid(*other) == typeid(*self)) {
            rt.destroy(self);
            return true;
        }
    }
    self->persistent = true;
    return false;
}

}  // namespace tolvane
