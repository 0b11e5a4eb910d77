/*
 * Runs instances through their events frame by frame, with step_frame fixing the order. adopt puts
 * a new instance into instances_, which owns it, and index_, which resolves ids, before its create
 * event. destroy takes it out of index_ at once, but its memory stays until collect_destroyed, so
 * a pass over instances_ need only test a flag. Room changes and restarts asked for during a frame
 * wait for apply_room_change, because freeing in mid-pass would shift the slots being walked.
 * AsSelf keeps self_ and other_ right around event code, however deeply events nest.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"

namespace tolvane::engine {

struct Runtime::PendingAsync {
    InstanceId target;  // noone: every instance
    AsyncEvent event;
};

Runtime::Runtime() = default;

Runtime::~Runtime() {
    // Destroy events still run, so that owners can free what they hold.
    for (auto& slot : instances_)
        if (!slot->is_destroyed())
            destroy(slot.get());
    instances_.clear();
}

int Runtime::next_kind_id() {
    static std::atomic<int> next{0};
    return next++;
}

int Runtime::next_type_slot() {
    static std::atomic<int> next{0};
    return next++;
}

// Tests only the kinds added since the last call: with five kinds and evaluated at 3, places 3 and
// 4 are tested. Places are appended in rising order, which kind_list_make relies on when it reads
// the last one.
void Runtime::kinds_bring_up_to_date(InstanceKinds& kinds, Instance& instance) const {
    for (; kinds.evaluated < kinds_.size(); ++kinds.evaluated)
        if (kinds_[kinds.evaluated].test(&instance))
            kinds.lists.push_back(static_cast<int>(kinds.evaluated));
}

const std::vector<Instance*>& Runtime::kind_list_make(int kind, KindTest test) const {
    // Kind ids are shared by the whole process, places belong to this runtime: kind 7, asked for
    // when two lists exist, gets place 2, and the slots of kinds not asked for here stay -1.
    if (kind >= static_cast<int>(kind_slot_.size()))
        kind_slot_.resize(kind + 1, -1);
    if (kind_slot_[kind] < 0) {
        // First time this kind is asked for: one walk of the instances there are, in creation order.
        const int place = static_cast<int>(kinds_.size());
        kind_slot_[kind] = place;
        // Added before the walk, because kinds_bring_up_to_date tests up to the size of kinds_.
        kinds_.push_back({test, {}, false});
        for (const auto& slot : instances_) {
            InstanceKinds& kinds = *slot->kinds_;
            kinds_bring_up_to_date(kinds, *slot);
            // This kind is the newest, so a member has it last.
            const bool member = !kinds.lists.empty() && kinds.lists.back() == place;
            if (member) {
                kinds_[place].members.push_back(slot.get());
                if (slot->destroyed_)
                    kinds_[place].has_destroyed = true;
            }
        }
    }
    // The reference holds only until another new kind is asked for, since kinds_ may then
    // reallocate, and creating an instance may grow the list under a loop.
    return kinds_[kind_slot_[kind]].members;
}

void Runtime::adopt(std::unique_ptr<Instance> object, int type_slot, double x, double y, double depth) {
    Instance& instance = *object;
    instance.id_ = next_id_++;
    instance.serial_ = next_serial_++;
    instance.x = x;
    instance.y = y;
    instance.depth = depth;
    instances_.push_back(std::move(object));
    // Indexed before the create event, so that the event can already find its own instance by id.
    index_.insert(instance.id_, &instance);
    ++structure_changes_;
    if (type_slot >= static_cast<int>(type_kinds_.size()))
        type_kinds_.resize(type_slot + 1);
    std::unique_ptr<InstanceKinds>& kinds_slot = type_kinds_[type_slot];
    if (!kinds_slot)
        kinds_slot = std::make_unique<InstanceKinds>();
    instance.kinds_ = kinds_slot.get();
    InstanceKinds& kinds = *instance.kinds_;
    kinds_bring_up_to_date(kinds, instance);
    for (int place : kinds.lists)
        kinds_[place].members.push_back(&instance);
    run_event(instance, [](Instance& i) { i.on_create(); });
}

// An id that is gone or was not made finds nothing, so the call does nothing.
void Runtime::destroy(InstanceId id) {
    if (Instance* instance = find(id))
        destroy(instance);
}

void Runtime::destroy(Instance* instance) {
    if (!instance || instance->destroyed_)
        return;
    // Set before the handler runs, so a destroy of the same instance from inside on_destroy
    // returns at once. The id is erased first too: during on_destroy, find(id) already gives
    // nullptr while the object itself is still usable.
    instance->destroyed_ = true;
    index_.erase(instance->id_);
    ++structure_changes_;
    AsSelf as(*this, instance);
    instance->on_destroy();
}

// Counts the index, not instances_, so instances destroyed but not yet freed are left out.
int Runtime::instance_count() const {
    return static_cast<int>(index_.size());
}

void Runtime::with_instance(InstanceId target, const std::function<void(Instance&)>& code) {
    Instance* instance = find(target);
    if (!instance)
        return;
    AsSelf as(*this, instance);
    code(*instance);
}

void Runtime::perform_user_event(InstanceId target, int number) {
    if (number < 0 || number >= user_event_count)
        return;
    with_instance(target, [number](Instance& i) { i.on_user_event(number); });
}

// A target of noone makes this the same as broadcast_async, because deliver_async reads noone as
// every instance.
void Runtime::post_async(InstanceId target, AsyncEvent event) {
    async_queue_.push_back({target, std::move(event)});
}

void Runtime::broadcast_async(AsyncEvent event) {
    async_queue_.push_back({noone, std::move(event)});
}

// The id is the place in rooms_, which is only appended to, so ids stay valid. The room added
// first gets 0 and is the one game_restart enters.
RoomId Runtime::room_add(std::string name, std::function<void(Runtime&)> enter) {
    rooms_.push_back({std::move(name), std::move(enter)});
    return static_cast<RoomId>(rooms_.size() - 1);
}

// When two rooms share a name, the one added first is found.
RoomId Runtime::room_find(const std::string& name) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name)
            return static_cast<RoomId>(i);
    return no_room;
}

const std::string& Runtime::room_name(RoomId room) const {
    // Static, so that the reference returned for an unknown room outlives the call.
    static const std::string none;
    return room >= 0 && room < static_cast<RoomId>(rooms_.size()) ? rooms_[room].name : none;
}

void Runtime::room_goto(RoomId room) {
    if (room < 0 || room >= static_cast<RoomId>(rooms_.size())) {
        std::fprintf(stderr, "engine: room %d does not exist\n", room);
        return;
    }
    if (in_frame_) {
        // A later request in the same frame replaces this one.
        pending_room_ = room;
    } else {
        enter_room(room);
    }
}

void Runtime::enter_room(RoomId room) {
    for (auto& slot : instances_)
        if (!slot->persistent)
            destroy(slot.get());
    // The old instances are freed before room_ changes and the enter code runs, so their destroy
    // events still see the old room.
    collect_destroyed();
    room_ = room;
    if (rooms_[room].enter)
        rooms_[room].enter(*this);
}

// Unlike a room change, this destroys persistent instances too. Ids and serials keep counting on,
// so an id kept from before the restart stays gone.
void Runtime::game_restart() {
    if (in_frame_) {
        restart_pending_ = true;
        return;
    }
    ++restarts_;
    for (auto& slot : instances_)
        destroy(slot.get());
    collect_destroyed();
    // Answers still queued, broadcasts above all, would otherwise reach the instances of the new
    // run.
    async_queue_.clear();
    if (restart_hook_)
        restart_hook_();
    if (!rooms_.empty())
        enter_room(0);
}

// Scales by view size over port size, then adds the view's corner: with a view 720 wide at x 100
// and a port 360 wide, pixel 90 gives 100 + 90 * 720 / 360 = 280. The floor of 1 avoids dividing
// by zero when the port is empty.
std::pair<double, double> Runtime::port_to_world(double px, double py) const {
    return {view.x + px * view.width / std::max(1, port.width),
            view.y + py * view.height / std::max(1, port.height)};
}

std::pair<double, double> Runtime::port_to_gui(double px, double py) const {
    return {px * gui_width / std::max(1, port.width), py * gui_height / std::max(1, port.height)};
}

Runtime::HookId Runtime::add_hook(FrameStage stage, std::function<void()> hook) {
    hooks_.push_back({next_hook_, stage, std::move(hook)});
    return next_hook_++;
}

void Runtime::remove_hook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::run_hooks(FrameStage stage) {
    // A hook may add or remove hooks; run over a copy of the ids present now.
    std::vector<HookId> ids;
    for (const Hook& h : hooks_)
        if (h.stage == stage)
            ids.push_back(h.id);
    for (HookId id : ids) {
        // Looked up afresh for each id, since an earlier hook may have removed this one or made
        // hooks_ reallocate.
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it != hooks_.end()) {
            auto run = it->run;  // the hook may remove itself
            run();
        }
    }
}

template <class Event>
void Runtime::run_event(Instance& instance, const Event& event) {
    AsSelf as(*this, &instance);
    event(instance);
}

template <class Event>
void Runtime::for_each_live(const Event& event) {
    // One save of self and other for the pass, other being the self outside it. Each event's nested runs
    // put both back as they found them, so setting self for each instance is the same as a save and
    // restore around each event.
    AsSelf pass(*this, nullptr);
    const std::size_t count = instances_.size();  // made during this pass: from the next event on
    // Walks by index, not iterator, because an event that creates an instance may reallocate
    // instances_.
    for (std::size_t i = 0; i < count; ++i) {
        Instance& instance = *instances_[i];
        if (!instance.destroyed_) {
            self_ = &instance;
            event(instance);
        }
    }
}

void Runtime::deliver_async() {
    std::vector<PendingAsync> queue;
    // Taking the queue away first means that an answer posted by a handler waits for the next
    // frame instead of growing the vector being walked.
    queue.swap(async_queue_);
    for (auto& pending : queue) {
        if (pending.target == noone) {
            for_each_live([&](Instance& i) { i.on_async(pending.event); });
        } else if (Instance* instance = find(pending.target)) {
            run_event(*instance, [&](Instance& i) { i.on_async(pending.event); });
        }
    }
}

// The size is compared as well as the counter because collect_destroyed shrinks instances_ without
// moving structure_changes_. If one of 10 instances is destroyed in the step event, the draw pass
// records 10 keys; after the free there are 9 slots, and the order is made again.
bool Runtime::draw_order_is_current() const {
    // The same instances as when the order was made (none made or destroyed since), so instances_ holds
    // them in the same places, each as visible as it was and with the same bits of depth. (An unseen
    // instance's depth, or a depth that compares equal in other bits, only costs a sort that gives the
    // same order.)
    if (draw_structure_ != structure_changes_ || draw_key_.size() != instances_.size())
        return false;
    const std::size_t n = instances_.size();
    const std::unique_ptr<Instance>* slots = instances_.data();
    const DrawKey* key = draw_key_.data();
    std::uint64_t changed = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Instance& i = *slots[k];
        // Equal bits XOR to 0, so the sum of differences stays 0 only if every instance matches.
        // There is no early exit, which keeps the loop free of branches.
        changed |= (std::bit_cast<std::uint64_t>(i.depth) ^ key[k].depth) |
                   static_cast<std::uint64_t>(i.visible != key[k].visible);
    }
    return changed == 0;
}

void Runtime::draw_pass(bool gui) {
    if (!draw_order_is_current()) {
        draw_order_.clear();
        draw_key_.resize(instances_.size());
        for (std::size_t k = 0; k < instances_.size(); ++k) {
            Instance* i = instances_[k].get();
            draw_key_[k] = {std::bit_cast<std::uint64_t>(i->depth), i->visible};
            if (!i->destroyed_ && i->visible)
                draw_order_.push_back(i);
        }
        draw_structure_ = structure_changes_;
        // Stable, so equal depths keep creation order: depths 10, -5, 10 draw as first, third,
        // second.
        std::stable_sort(draw_order_.begin(), draw_order_.end(),
                         [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    }
    // Instances that a draw event makes wait for the next pass; those it destroys live to the frame's end.
    AsSelf pass(*this, nullptr);
    // Visibility is not tested again here: an instance hidden by its draw event still gets draw
    // end, and drops out when the GUI pass finds the order out of date.
    const auto each = [&](auto&& event) {
        for (Instance* instance : draw_order_)
            if (!instance->destroyed_) {
                self_ = instance;
                event(*instance);
            }
    };
    if (gui) {
        each([](Instance& i) { i.on_draw_gui(); });
        each([](Instance& i) { i.on_draw_gui_end(); });
    } else {
        each([](Instance& i) { i.on_draw(); });
        each([](Instance& i) { i.on_draw_end(); });
    }
}

// Without a renderer the draw events still run; only the calls around them are skipped.
void Runtime::draw_frame() {
    if (renderer_) {
        renderer_->frame_begin_at(port);
        renderer_->world_begin(view, port);
    }
    draw_pass(false);
    if (renderer_) {
        renderer_->world_end();
        renderer_->gui_begin(gui_width, gui_height, port);
    }
    draw_pass(true);
    if (renderer_) {
        renderer_->gui_end();
        renderer_->frame_end();
    }
}

void Runtime::collect_destroyed() {
    bool any = false;
    for (const auto& slot : instances_) {
        if (!slot->destroyed_)
            continue;
        any = true;
        if (slot->kinds_)
            for (int place : slot->kinds_->lists)
                kinds_[place].has_destroyed = true;
    }
    if (!any)
        return;
    for (KindList& list : kinds_) {
        if (!list.has_destroyed)
            continue;
        // The lists are pruned before the instances are freed, since the test reads destroyed_
        // through pointers that would otherwise dangle.
        std::erase_if(list.members, [](const Instance* i) { return i->destroyed_; });
        list.has_destroyed = false;
    }
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& slot) { return slot->destroyed_; });
}

void Runtime::apply_room_change() {
    // A restart wins over a room change asked for in the same frame. The pending fields are
    // cleared before acting, so that the request is not carried out again next frame.
    if (restart_pending_) {
        restart_pending_ = false;
        pending_room_ = no_room;
        game_restart();
    } else if (pending_room_ != no_room) {
        RoomId room = pending_room_;
        pending_room_ = no_room;
        enter_room(room);
    }
}

bool Runtime::step_frame() {
    if (quit_)
        return false;
    in_frame_ = true;
    run_hooks(FrameStage::frame_begin);
    deliver_async();
    for_each_live([](Instance& i) { i.on_begin_step(); });
    {
        // Counting down runs no code; only an alarm that fires runs as its instance.
        AsSelf pass(*this, nullptr);
        const std::size_t count = instances_.size();
        for (std::size_t k = 0; k < count; ++k) {
            Instance& i = *instances_[k];
            if (i.destroyed_)
                continue;
            // Most instances have no alarm set: one branch-free look at all twelve passes them by.
            bool counting = false;
            for (int a = 0; a < alarm_count; ++a)
                counting |= i.alarm[a] > 0;
            if (!counting)
                continue;
            // Goes upward, so a handler that sets a higher alarm sees it count in this same pass:
            // alarm 2 setting alarm 5 to 1 makes 5 fire in this frame. A lower one first counts in
            // the next.
            for (int a = 0; a < alarm_count; ++a) {
                if (i.alarm[a] > 0) {
                    i.alarm[a] -= 1;
                    if (i.alarm[a] <= 0) {
                        // Made idle before the handler runs, so that a handler may set the same
                        // alarm again and have the value kept.
                        i.alarm[a] = -1;
                        // The handler of a lower alarm may have destroyed the instance; its other
                        // alarms then run down without firing.
                        if (!i.destroyed_) {
                            self_ = &i;
                            i.on_alarm(a);
                        }
                    }
                }
            }
        }
    }
    run_hooks(FrameStage::before_step);
    for_each_live([](Instance& i) { i.on_step(); });
    for_each_live([](Instance& i) { i.on_end_step(); });
    run_hooks(FrameStage::after_step);

    if (draw_enabled_)
        draw_frame();

    collect_destroyed();
    // Must come before apply_room_change: while it is true, game_restart would only mark itself
    // pending again. Hooks of frame_end therefore also change room at once.
    in_frame_ = false;
    apply_room_change();
    run_hooks(FrameStage::frame_end);
    clock_advance_seconds(1.0 / frames_per_second);
    ++frame_;
    // A quit asked for during the frame lets the frame finish first.
    return !quit_;
}

// Calls step_frame directly, so frames run even while suspended.
void Runtime::run_frames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        if (!step_frame())
            break;
}

bool Runtime::tick() {
    if (!suspended_)
        return step_frame();
    if (quit_)
        return false;
    run_hooks(FrameStage::while_suspended);
    return !quit_;
}

void Runtime::set_suspended(bool suspended) {
    if (suspended == suspended_)
        return;
    // Changed before the hooks run, so that they read the new state and a repeated call from one
    // of them returns.
    suspended_ = suspended;
    if (suspended) {
        run_hooks(FrameStage::on_suspend);
        return;
    }
    run_hooks(FrameStage::on_resume);
    broadcast_async({"window", {{"type", "restored"}}});
}

void Runtime::run_realtime() {
    const double frame_time = 1.0 / frames_per_second;
    double next = clock_monotonic_seconds();
    while (tick()) {
        // The due time moves by whole frames, not from the current time, so small delays are made
        // up: a 20 ms frame ends about 3.3 ms late and the next wait is that much shorter. Up to
        // 0.25 s of delay is caught up by frames without sleep; beyond that it is dropped.
        next += frame_time;
        const double now = clock_monotonic_seconds();
        if (next > now) {
            std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
        } else if (now - next > 0.25) {
            next = now;  // fell far behind (a breakpoint, a stall): don't race to catch up
        }
    }
}

}  // namespace tolvane::engine
