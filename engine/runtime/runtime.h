// The frame loop: instances, their events, rooms, asynchronous answers and the device clock.
//
// One Runtime drives the game at a fixed 60 frames a second. Each frame runs, in this order:
//   1. frame hooks of stage frame_begin (input polling, HTTP polling, ...);
//   2. queued asynchronous answers, each to the instance that asked (dropped if it is gone);
//   3. begin step of every instance, in creation order;
//   4. alarms: for every instance in creation order, alarms 0..11 that reach 0 fire;
//   5. hooks of stage before_step (the tweening library advances here, so a step sees the completion
//      of a tween in the frame in which it completes);
//   6. step, in creation order;
//   7. end step, in creation order;  then hooks of stage after_step;
//   8. the renderer's world pass: draw then draw end of every visible instance, larger depth first
//      (ties in creation order), under the view's transform;
//   9. the renderer's GUI pass: draw GUI then draw GUI end, same order, under the GUI transform;
//  10. destroyed instances are freed; the room change or restart asked for during the frame happens;
//  11. hooks of stage frame_end; the device clock advances 1/60 s when it is a fixed (injected) clock.
// With drawing off (set_draw_enabled(false)), steps 8 and 9 and every renderer call are skipped: the
// frame runs its events, hooks and clock as before, and nothing is drawn or presented.
// Instances created during a frame take part from the next event on (creation order is respected).
//
// Suspended (the window minimised): tick() runs no frame at all (no events, alarms, drawing, frame
// counter or fixed clock) but only the hooks of stage while_suspended, the services that must still be
// heard (window events, HTTP, the save area's socket, notifications). Suspending runs the hooks of stage
// on_suspend once (the sound pauses); coming back runs those of on_resume once and broadcasts the async
// answer {"window", {"type": "restored"}}, delivered at the next frame's start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime/current.h"
#include "engine/runtime/id_table.h"
#include "engine/runtime/instance.h"

namespace tolvane::engine {

inline constexpr int frames_per_second = 60;

// The world view (camera) and the GUI layer. Positions in world coordinates map to the port
// (the window's drawable area) through the view; GUI coordinates map through the GUI size.
struct View {
    double x = 0;
    double y = 0;
    double width = 720;
    double height = 1280;
};

struct Port {
    int width = 720;
    int height = 1280;
};

// What the drawing layer implements; the runtime calls it around the draw passes. The default does nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void frame_begin() {}
    // The same, told the port the frame's passes will draw at.
    virtual void frame_begin_at(const Port& port) { (void)port, frame_begin(); }
    virtual void world_begin(const View& view, const Port& port) { (void)view, (void)port; }
    virtual void world_end() {}
    virtual void gui_begin(double gui_width, double gui_height, const Port& port) {
        (void)gui_width, (void)gui_height, (void)port;
    }
    virtual void gui_end() {}
    virtual void frame_end() {}
};

enum class FrameStage { frame_begin, before_step, after_step, frame_end, while_suspended, on_suspend, on_resume };

// What the runtime knows of one class of instance: the kind lists it belongs to, found by testing one
// instance of it against each kind once, and the answers of Runtime::cast by kind (-1 not asked yet);
// both depend on the class alone.
struct InstanceKinds {
    std::vector<int> lists;     // places in Runtime::kinds_
    std::size_t evaluated = 0;  // kinds_[0, evaluated) have been tested
    std::vector<signed char> is_a;
};

using RoomId = int;
inline constexpr RoomId no_room = -1;

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now: the last one made of those still alive. A game always has one;
    // asking when none lives ends the program with a message.
    static Runtime& current() { return Current<Runtime>::get("no runtime is running"); }

    // ---- instances -------------------------------------------------------------------------------
    // Makes an instance, sets its position and depth, runs its create event and returns it. The pointer
    // is for use within this frame; keep the id beyond it.
    template <class T, class... Args>
    T* create(double x, double y, double depth, Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        adopt(std::move(object), type_slot<T>(), x, y, depth);
        return raw;
    }
    // Runs the destroy event once and marks the instance gone; it is freed at the end of the frame.
    void destroy(InstanceId id);
    void destroy(Instance* instance);

    Instance* find(InstanceId id) const { return index_.find(id); }  // nullptr when gone or never made
    bool exists(InstanceId id) const { return find(id) != nullptr; }

    template <class T>
    T* find_as(InstanceId id) const {
        return cast<T>(find(id));
    }
    // dynamic_cast<T*>, with the answer kept per class of instance after the first time it is asked.
    template <class T>
    static T* cast(Instance* instance) {
        if (!instance)
            return nullptr;
        if constexpr (std::is_base_of_v<Instance, T>) {
            if (!instance->kinds_)  // not made by a runtime
                return dynamic_cast<T*>(instance);
            std::vector<signed char>& known = instance->kinds_->is_a;
            const auto kind = static_cast<std::size_t>(kind_id<T>());
            if (kind >= known.size())
                known.resize(kind + 1, -1);
            if (known[kind] < 0)
                known[kind] = dynamic_cast<T*>(instance) != nullptr;
            return known[kind] ? static_cast<T*>(instance) : nullptr;
        } else {
            return dynamic_cast<T*>(instance);
        }
    }
    // Live instances of a kind (and of kinds derived from it), in creation order. Each kind asked for keeps
    // a list that grows as instances are made and is pruned when they are freed, so an answer costs what
    // it holds, not a walk of every instance.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (Instance* i : kind_list(kind_id<T>(), &kind_test<T>))
            if (!i->is_destroyed())
                out.push_back(kind_cast<T>(i));
        return out;
    }
    template <class T>
    T* first() const {
        for (Instance* i : kind_list(kind_id<T>(), &kind_test<T>))
            if (!i->is_destroyed())
                return kind_cast<T>(i);
        return nullptr;
    }
    template <class T>
    bool exists_kind() const {
        return first<T>() != nullptr;
    }
    template <class T>
    int count() const {
        int n = 0;
        for (Instance* i : kind_list(kind_id<T>(), &kind_test<T>))
            if (!i->is_destroyed())
                ++n;
        return n;
    }
    int instance_count() const;
    // Moves on with every creation and destruction: while it stands, every instance found still lives.
    std::uint64_t structure_changes() const { return structure_changes_; }

    // The instance whose code is running ("self"), and the one that ran code as it ("other").
    Instance* self() const { return self_; }
    Instance* other() const { return other_; }
    // Runs `code` as `target`: self() is the target and other() the caller for its duration.
    // Does nothing when the instance is gone.
    void with_instance(InstanceId target, const std::function<void(Instance&)>& code);

    // Performs user event 0..15 on an instance now. Out-of-range numbers and gone instances are ignored.
    void perform_user_event(InstanceId target, int number);

    // ---- asynchronous answers -------------------------------------------------------------------
    // Queues an answer for the instance that asked; delivered at the start of the next frame.
    void post_async(InstanceId target, AsyncEvent event);
    // Queues an answer that every live instance receives.
    void broadcast_async(AsyncEvent event);

    // ---- rooms and restart ------------------------------------------------------------------------
    // A room is a name and the code that fills it when it is entered.
    RoomId room_add(std::string name, std::function<void(Runtime&)> enter);
    RoomId room_find(const std::string& name) const;
    // Changes room at the end of this frame: non-persistent instances are destroyed, then the room's
    // code runs. Outside a frame it happens at once.
    void room_goto(RoomId room);
    RoomId room() const { return room_; }
    const std::string& room_name(RoomId room) const;
    // Destroys every instance and enters the first room again at the end of the frame. The hook runs
    // between the two, so that the game can reset its globals.
    void game_restart();
    void set_restart_hook(std::function<void()> hook) { restart_hook_ = std::move(hook); }
    // How many restarts have happened.
    std::int64_t restarts() const { return restarts_; }

    // ---- view ----------------------------------------------------------------------------------
    View view;
    Port port;
    double gui_width = 720;
    double gui_height = 1280;
    // Port pixels to world and GUI coordinates.
    std::pair<double, double> port_to_world(double px, double py) const;
    std::pair<double, double> port_to_gui(double px, double py) const;

    // ---- the loop ------------------------------------------------------------------------------
    void set_renderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Drawing on (the default) or off. A headless run that needs no picture of a frame turns it off; the
    // next frame with drawing on draws the state as it then is.
    void set_draw_enabled(bool enabled) { draw_enabled_ = enabled; }
    bool draw_enabled() const { return draw_enabled_; }
    using HookId = int;
    HookId add_hook(FrameStage stage, std::function<void()> hook);
    void remove_hook(HookId id);

    // Runs one frame. Returns false once quit was asked for.
    bool step_frame();
    // Suspended, one tick runs only the while_suspended hooks; else it is step_frame(). Returns false
    // once quit was asked for.
    bool tick();
    // The window left or came back (the input's window events call it); a repeat changes nothing.
    void set_suspended(bool suspended);
    bool suspended() const { return suspended_; }
    // Runs frames as fast as possible (headless).
    void run_frames(std::int64_t frames);
    // Ticks at 60 a second of wall time until quit is asked for.
    void run_realtime();
    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }
    std::int64_t frame() const { return frame_; }

  private:
    using KindTest = bool (*)(Instance*);
    // One small number per kind asked for, the same in every runtime of the process.
    static int next_kind_id();
    template <class T>
    static int kind_id() {
        static const int id = next_kind_id();
        return id;
    }
    // One small number per class of instance made, the same in every runtime of the process.
    static int next_type_slot();
    template <class T>
    static int type_slot() {
        static const int slot = next_type_slot();
        return slot;
    }
    // Members of a kind's list are of that kind; a kind that is not an Instance (an interface mixed into
    // some) is reached by a cross cast.
    template <class T>
    static T* kind_cast(Instance* instance) {
        if constexpr (std::is_base_of_v<Instance, T>)
            return static_cast<T*>(instance);
        else
            return dynamic_cast<T*>(instance);
    }
    template <class T>
    static bool kind_test(Instance* instance) {
        return dynamic_cast<T*>(instance) != nullptr;
    }
    // The list of a kind, in creation order; it may hold instances destroyed in this frame.
    const std::vector<Instance*>& kind_list(int kind, KindTest test) const {
        if (static_cast<std::size_t>(kind) < kind_slot_.size() && kind_slot_[kind] >= 0)
            return kinds_[kind_slot_[kind]].members;
        return kind_list_make(kind, test);
    }
    // The first question for a kind: its list made by one walk of the instances there are.
    const std::vector<Instance*>& kind_list_make(int kind, KindTest test) const;
    void kinds_bring_up_to_date(InstanceKinds& kinds, Instance& instance) const;

    void adopt(std::unique_ptr<Instance> object, int type_slot, double x, double y, double depth);
    // Code runs as an instance between the making and the end of one of these: self() is the instance
    // and other() the one that was self before.
    class AsSelf {
      public:
        AsSelf(Runtime& runtime, Instance* instance)
            : runtime_(runtime), self_(runtime.self_), other_(runtime.other_) {
            runtime.other_ = runtime.self_;
            runtime.self_ = instance;
        }
        ~AsSelf() {
            runtime_.self_ = self_;
            runtime_.other_ = other_;
        }
        AsSelf(const AsSelf&) = delete;
        AsSelf& operator=(const AsSelf&) = delete;

      private:
        Runtime& runtime_;
        Instance* self_;
        Instance* other_;
    };
    // Templates (defined in runtime.cpp, used only there) so that the per-instance calls of a frame are
    // direct, not through std::function.
    template <class Event>
    void run_event(Instance& instance, const Event& event);
    template <class Event>
    void for_each_live(const Event& event);
    void draw_frame();
    void draw_pass(bool gui);
    bool draw_order_is_current() const;
    void deliver_async();
    void run_hooks(FrameStage stage);
    void collect_destroyed();
    void apply_room_change();
    void enter_room(RoomId room);

    struct Room {
        std::string name;
        std::function<void(Runtime&)> enter;
    };
    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> run;
    };
    struct PendingAsync;  // in runtime.cpp, so that this header needs no JSON
    struct KindList {
        KindTest test = nullptr;
        std::vector<Instance*> members;
        bool has_destroyed = false;
    };

    Current<Runtime> current_{this};  // before the instances: current while destroy events run
    std::vector<std::unique_ptr<Instance>> instances_;
    IdTable<Instance> index_{first_id};  // live instances only
    // Kind lists, made when a kind is first asked for; kind_slot_ maps a kind's id to its place in kinds_.
    mutable std::vector<KindList> kinds_;
    mutable std::vector<int> kind_slot_;
    // Per class of the instances made (by its type_slot): the kind lists it belongs to.
    std::vector<std::unique_ptr<InstanceKinds>> type_kinds_;
    Instance* self_ = nullptr;
    Instance* other_ = nullptr;
    std::vector<PendingAsync> async_queue_;
    std::vector<Room> rooms_;
    std::vector<Hook> hooks_;
    // The draw order of the last pass and what it was made from: the instances there were (counted by
    // structure_changes_, which every creation and destruction moves on), and the visibility and depth of
    // each, in creation order. While that is unchanged the order is reused instead of sorted again.
    struct DrawKey {
        std::uint64_t depth;  // its bits
        bool visible;
    };
    std::vector<Instance*> draw_order_;
    std::vector<DrawKey> draw_key_;
    std::uint64_t structure_changes_ = 0;
    std::uint64_t draw_structure_ = ~std::uint64_t{0};
    Renderer* renderer_ = nullptr;
    std::function<void()> restart_hook_;
    std::int64_t restarts_ = 0;
    static constexpr InstanceId first_id = 100000;
    InstanceId next_id_ = first_id;
    std::uint64_t next_serial_ = 1;
    std::int64_t frame_ = 0;
    RoomId room_ = no_room;
    RoomId pending_room_ = no_room;
    bool restart_pending_ = false;
    bool in_frame_ = false;
    bool quit_ = false;
    bool draw_enabled_ = true;
    bool suspended_ = false;
    HookId next_hook_ = 1;
};

// The runtime that is running now; shorthand for Runtime::current().
inline Runtime& runtime() {
    return Runtime::current();
}

}  // namespace tolvane::engine
