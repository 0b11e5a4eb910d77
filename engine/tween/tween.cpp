/*
 * Moves properties of instances over time along chains of eased steps. A TweenBuilder fills a
 * Record with steps and their channels; make() lays the steps out on a timeline and hands the
 * record to the Tweener, which lists it by id. A hook before the step stage runs advance(), which
 * moves the position of each playing record and writes the values through apply_range().
 * Discarding only marks a record: a later advance() sweeps it out and keeps it as a spare for the
 * next builder. Times are frames inside the records and seconds in the builder and Tweener calls.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvane::engine {

namespace tween_detail {

// One tween's whole state. The Tweener holds it through a unique_ptr, so its address stays the
// same while the list around it grows or is compacted.
struct Record {
    TweenId id = no_tween;
    InstanceId owner = noone;
    // The first step_count steps are the timeline's; the rest are kept, emptied, from an earlier tween of
    // the same record, so that building the next one reuses their storage.
    std::vector<Step> steps;
    std::size_t step_count = 0;
    Step* steps_begin() { return steps.data(); }
    Step* steps_end() { return steps.data() + step_count; }
    const Step* steps_begin() const { return steps.data(); }
    const Step* steps_end() const { return steps.data() + step_count; }
    double total = 0;     // frames, delays included
    double animated = 0;  // frames, delays left out
    // In frames from the start of the timeline, between 0 and total. It runs back down while
    // direction is -1.
    double position = 0;
    int direction = 1;
    bool playing = false;
    bool finished = false;
    bool dead = false;
    Loop loop = Loop::once;
    int times = 1;
    // Cycles completed before the current one. A ping-pong counts a cycle when it is back at 0,
    // not when it turns at the far end.
    int cycles_done = 0;
    double speed = 1;
    bool discard_when_done = false;
    // The frame in which finish() last ran. completed() compares it with the current frame, and
    // the sweep uses it to hold a finished record until a later frame.
    std::int64_t completed_frame = -1;
    std::function<void()> on_complete;
};

}  // namespace tween_detail

namespace {

using tween_detail::Channel;
using tween_detail::Loop;
using tween_detail::Record;
using tween_detail::Step;

// Frame counts are exact for whole frames; the slack only absorbs the rounding of seconds × 60.
constexpr double slack = 1e-6;

// Mixes three 8-bit parts separately, so that no part carries into its neighbour. The clamp is
// needed because back and elastic give amounts outside 0 to 1: from 200 to 250 at 1.2 would be 260
// and is held at 255. Bits above the lowest 24 are dropped.
int mix_colour(int from, int to, double amount) {
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        const int c = static_cast<int>(std::lround(std::clamp(a + (b - a) * amount, 0.0, 255.0)));
        out |= c << shift;
    }
    return out;
}

double channel_read(const Channel& c, Instance& instance) {
    switch (c.kind) {
        case Channel::Kind::field:
        case Channel::Kind::scale:
            // For a scale this reads the first field alone, so both fields set out from its value
            // even where they differed.
            return *c.field;
        case Channel::Kind::colour:
            return *c.colour;
        case Channel::Kind::custom:
            // A custom property without a getter starts from 0.
            return c.custom->get ? c.custom->get(instance) : 0;
    }
    return 0;
}

void channel_write(const Channel& c, Instance& instance, double amount) {
    const double value = c.from + (c.to - c.from) * amount;
    switch (c.kind) {
        case Channel::Kind::field:
            *c.field = value;
            break;
        case Channel::Kind::scale:
            *c.field = *c.field2 = value;
            break;
        // A colour can't use the plain value above, since blending the packed number would spill
        // between its parts. It goes by the amount instead.
        case Channel::Kind::colour:
            *c.colour = mix_colour(static_cast<int>(c.from), static_cast<int>(c.to), amount);
            break;
        case Channel::Kind::custom:
            if (c.custom->set)
                c.custom->set(instance, value);
            break;
    }
}

// Writes one step's channels for timeline position at. Positions before the step's moving part
// give the start values and positions after it the end values, because t is clamped.
void step_write(Step& s, Instance& instance, double at, bool forward) {
    const double s0 = s.begin + s.delay;
    double t;
    if (s.length <= 0) {
        // A step without length is a jump at s0, and its direction decides what landing exactly
        // there means: with s0 = 30, arriving at 30 forward applies the jump, arriving at 30
        // backward undoes it.
        t = forward ? (at >= s0 ? 1 : 0) : (at > s0 ? 1 : 0);
    } else {
        t = std::clamp((at - s0) / s.length, 0.0, 1.0);
    }
    const double amount = ease(s.curve, t);
    for (Channel& c : s.channels) {
        // The start value is read at the first write and then kept. A later step thus sets out
        // from where the earlier ones left the property, and repeats and reversals return to that
        // same value.
        if (!c.from_known) {
            c.from = channel_read(c, instance);
            c.from_known = true;
        }
        channel_write(c, instance, amount);
    }
}

// Writes the values at position b of every step that the move from a to b passes through, in the order
// of the move, so that where steps share a property the one b lies in has the last word.
void apply_range(Record& r, Instance& instance, double a, double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const bool forward = b >= a;
    auto touched = [&](const Step& s) {
        const double s0 = s.begin + s.delay;
        // Both ends count as touched, so a step that ended exactly at a is written once more. A
        // step still in its delay isn't touched, which leaves its start value unread until the
        // delay is over.
        return hi >= s0 && lo <= s0 + s.length && !s.channels.empty();
    };
    if (forward) {
        // Forward order also matters for start values: when one move crosses from step 1 into step
        // 2, step 1 writes its end value before step 2 reads it.
        for (Step* s = r.steps_begin(); s != r.steps_end(); ++s)
            if (touched(*s))
                step_write(*s, instance, b, true);
    } else {
        for (Step* s = r.steps_end(); s != r.steps_begin();)
            if (touched(*--s))
                step_write(*s, instance, b, false);
    }
}

// Derives the begin of the steps and both totals from the delays and lengths, so it must run again
// after those change. Lengths 30 and 60 with a delay of 15 on the second give begins 0 and 30,
// total 105 and animated 90.
void layout(Record& r) {
    double at = 0;
    r.animated = 0;
    for (Step* step = r.steps_begin(); step != r.steps_end(); ++step) {
        Step& s = *step;
        s.begin = at;
        at += s.delay + s.length;
        r.animated += s.length;
    }
    r.total = at;
}

// Asked at the end of a cycle, before it is counted. With times = 3 it answers yes at cycles_done
// 0 and 1 and no at 2, which makes three cycles.
bool more_cycles(const Record& r) {
    return r.times == tween_forever || r.cycles_done + 1 < r.times;
}

// Appends a step at its defaults, reusing a kept one's storage.
Step& step_add(Record& r) {
    // The returned reference lasts until the next call that grows the vector.
    if (r.step_count == r.steps.size())
        r.steps.emplace_back();
    return r.steps[r.step_count++];
}

// Empties a record for its next tween, as a fresh one reads, keeping the storage of its steps and channels.
void record_reset(Record& r) {
    // Steps past step_count were emptied by an earlier reset, so the ones in use are enough.
    for (Step* s = r.steps_begin(); s != r.steps_end(); ++s) {
        s->channels.clear();
        s->begin = 0;
        s->delay = 0;
        s->length = 60;
        s->curve = Ease::out_quad;
    }
    r.step_count = 0;
    r.id = no_tween;
    r.owner = noone;
    r.total = 0;
    r.animated = 0;
    r.position = 0;
    r.direction = 1;
    r.playing = false;
    r.finished = false;
    r.dead = false;
    r.loop = Loop::once;
    r.times = 1;
    r.cycles_done = 0;
    r.speed = 1;
    r.discard_when_done = false;
    r.completed_frame = -1;
    r.on_complete = nullptr;
}

}  // namespace

// Wraps a getter and setter that take no instance, so that they run through with_instance for the
// tweened one. The runtime is looked up at each call, not fixed when the property is made.
TweenProperty tween_property_as_self(std::function<double()> get, std::function<void(double)> set) {
    TweenProperty property;
    property.get = [get = std::move(get)](Instance& instance) {
        double value = 0;
        Runtime::current().with_instance(instance.id(), [&](Instance&) { value = get(); });
        return value;
    };
    property.set = [set = std::move(set)](Instance& instance, double value) {
        Runtime::current().with_instance(instance.id(), [&](Instance&) { set(value); });
    };
    return property;
}

// ---- builder -------------------------------------------------------------------------------------------

TweenBuilder::TweenBuilder(Tweener& tweener, InstanceId owner)
    : tweener_(tweener),
      owner_(owner),
      instance_(tweener.runtime_.find(owner)),
      record_(tweener.record_take()) {
    // The first step exists from the start, so to(), over() and ease() have something to act on
    // before then() is called.
    step_add(*record_);
}

// Gives the copy a record of its own, so one prepared builder can serve as a pattern for several
// tweens. Start values not given through from_to() are still unread here, so each tween reads its
// own when it is first written.
TweenBuilder::TweenBuilder(const TweenBuilder& other)
    : tweener_(other.tweener_),
      owner_(other.owner_),
      instance_(other.instance_),
      record_(other.tweener_.record_take()),
      spent_(other.spent_) {
    // A builder that has given its record away has no steps to copy, but its spent_ mark came
    // along, so make() refuses the copy too.
    if (!other.record_)
        return;
    for (const Step* s = other.record_->steps_begin(); s != other.record_->steps_end(); ++s)
        step_add(*record_) = *s;
    record_->loop = other.record_->loop;
    record_->times = other.record_->times;
    record_->speed = other.record_->speed;
    record_->discard_when_done = other.record_->discard_when_done;
    record_->on_complete = other.record_->on_complete;
}

TweenBuilder::TweenBuilder(TweenBuilder&&) noexcept = default;

// A builder dropped without start() or create() returns its record for reuse. The record is null
// after make() or a move. The tweener must outlive its builders.
TweenBuilder::~TweenBuilder() {
    if (record_)
        tweener_.record_give(std::move(record_));
}

tween_detail::Step* TweenBuilder::step() {
    // Null once the record has gone to the tweener, which turns later calls such as over() or
    // ease() into no-ops.
    return record_ && record_->step_count > 0 ? &record_->steps[record_->step_count - 1] : nullptr;
}

Channel TweenBuilder::field_channel(double* field) {
    Channel c;
    c.kind = Channel::Kind::field;
    c.field = field;
    return c;
}

Channel TweenBuilder::colour_channel(int* field) {
    Channel c;
    c.kind = Channel::Kind::colour;
    c.colour = field;
    return c;
}

TweenBuilder& TweenBuilder::add(Channel channel, double value, const double* from) {
    const bool resolved = channel.field || channel.colour || channel.custom;
    if (!resolved) {
        // With no instance the missing field is expected, so that case stays silent.
        if (instance_)
            std::fprintf(stderr, "tween: the instance %lld has no such field\n", (long long)owner_);
        return *this;
    }
    channel.to = value;
    // Without a given start, from_known stays as it was and step_write() reads the property at the
    // first write.
    if (from) {
        channel.from = *from;
        channel.from_known = true;
    }
    if (Step* s = step())
        s->channels.push_back(std::move(channel));
    return *this;
}

TweenBuilder& TweenBuilder::to(std::string_view property, double value) {
    return from_to_impl(property, value, nullptr);
}

TweenBuilder& TweenBuilder::from_to(std::string_view property, double from, double value) {
    return from_to_impl(property, value, &from);
}

// Maps a name to a channel. The built-in names are tested first, so a registered property of the
// same name isn't reached from here. An unknown name is reported and adds nothing, but the chain
// goes on.
TweenBuilder& TweenBuilder::from_to_impl(std::string_view name, double value, const double* from) {
    if (!instance_)
        return *this;
    Instance& i = *instance_;
    Channel c;
    if (name == "x")
        c = field_channel(&i.x);
    else if (name == "y")
        c = field_channel(&i.y);
    else if (name == "depth")
        c = field_channel(&i.depth);
    else if (name == "image_alpha")
        c = field_channel(&i.image_alpha);
    else if (name == "image_xscale")
        c = field_channel(&i.image_xscale);
    else if (name == "image_yscale")
        c = field_channel(&i.image_yscale);
    else if (name == "image_angle")
        c = field_channel(&i.image_angle);
    else if (name == "image_index")
        c = field_channel(&i.image_index);
    else if (name == "image_speed")
        c = field_channel(&i.image_speed);
    else if (name == "image_blend")
        c = colour_channel(&i.image_blend);
    else if (name == "image_scale") {
        c = field_channel(&i.image_xscale);
        c.kind = Channel::Kind::scale;
        c.field2 = &i.image_yscale;
    } else if (auto custom = tweener_.property_find(name)) {
        c.kind = Channel::Kind::custom;
        // The channel shares ownership of the property, so registering the name anew leaves tweens
        // already built with the old getter and setter.
        c.custom = std::move(custom);
    } else {
        std::fprintf(stderr, "tween: no property \"%.*s\"\n", static_cast<int>(name.size()), name.data());
        return *this;
    }
    return add(std::move(c), value, from);
}

TweenBuilder& TweenBuilder::over(double seconds) {
    // Applies to the latest step, as ease() and after() do. A negative time becomes 0, which makes
    // the step a jump.
    if (Step* s = step())
        s->length = std::max(0.0, seconds) * frames_per_second;
    return *this;
}

TweenBuilder& TweenBuilder::ease(Ease curve) {
    if (Step* s = step())
        s->curve = curve;
    return *this;
}

TweenBuilder& TweenBuilder::after(double delay_seconds) {
    if (Step* s = step())
        s->delay = std::max(0.0, delay_seconds) * frames_per_second;
    return *this;
}

TweenBuilder& TweenBuilder::then() {
    // The new step begins where the previous one ends. If it gets no channels it writes nothing,
    // yet its delay and length still take up time.
    if (record_)
        step_add(*record_);
    return *this;
}

TweenBuilder& TweenBuilder::repeat(int times) {
    if (record_) {
        record_->loop = Loop::repeat;
        // tween_forever is tested before the clamp so that the clamp can't change it. Other counts
        // below 1 become 1.
        record_->times = times == tween_forever ? tween_forever : std::max(1, times);
    }
    return *this;
}

TweenBuilder& TweenBuilder::ping_pong(int round_trips) {
    if (record_) {
        record_->loop = Loop::ping_pong;
        record_->times = round_trips == tween_forever ? tween_forever : std::max(1, round_trips);
    }
    return *this;
}

TweenBuilder& TweenBuilder::speed(double factor) {
    // A negative factor becomes 0, not a reversal: the way a tween runs is kept in direction
    // alone. At 0 the position stands still while the tween still counts as playing.
    if (record_)
        record_->speed = std::max(0.0, factor);
    return *this;
}

TweenBuilder& TweenBuilder::on_complete(std::function<void()> callback) {
    if (record_)
        record_->on_complete = std::move(callback);
    return *this;
}

TweenBuilder& TweenBuilder::discard_when_done() {
    if (record_)
        record_->discard_when_done = true;
    return *this;
}

TweenId TweenBuilder::start() {
    return make(true);
}
TweenId TweenBuilder::create() {
    return make(false);
}

TweenId TweenBuilder::make(bool playing) {
    // The instance may have gone since the builder was made, so the owner is looked up again
    // before its fields are written.
    if (!instance_ || !tweener_.runtime_.find(owner_))
        return no_tween;
    if (spent_ || !record_) {
        std::fprintf(stderr, "tween: a builder makes one tween; the instance %lld's second is not made\n",
                     (long long)owner_);
        return no_tween;
    }
    spent_ = true;
    record_->owner = owner_;
    // Must come before add(), which may write the steps at position 0 and needs their begins for
    // that.
    layout(*record_);
    return tweener_.add(std::move(record_), playing);
}

// ---- tweener -------------------------------------------------------------------------------------------

Tweener::Tweener(Runtime& runtime) : runtime_(runtime) {
    static std::uint64_t made = 0;
    serial_ = ++made;
    // The hook holds this, so the tweener must stay at its address until the destructor removes
    // the hook.
    hook_ = runtime_.add_hook(FrameStage::before_step, [this] { advance(); });
}

Tweener::~Tweener() {
    runtime_.remove_hook(hook_);
}

std::unique_ptr<Record> Tweener::record_take() {
    if (spare_.empty())
        return std::make_unique<Record>();
    std::unique_ptr<Record> record = std::move(spare_.back());
    spare_.pop_back();
    return record;
}

void Tweener::record_give(std::unique_ptr<Record> record) {
    // A record's callback may hold what its tween's end let go of: it goes now, as the record would.
    record_reset(*record);
    if (spare_.size() < spare_limit)
        spare_.push_back(std::move(record));
}

void Tweener::property_register(std::string name, TweenProperty property) {
    // Registering a name again replaces the entry for later builders.
    properties_[std::move(name)] = std::make_shared<const TweenProperty>(std::move(property));
}

bool Tweener::property_is_registered(std::string_view name) const {
    const auto it = properties_.find(name);
    return it != properties_.end() && it->second != nullptr;
}

std::shared_ptr<const TweenProperty> Tweener::property_find(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : it->second;
}

// Takes ownership and gives the record its id. A playing tween is written at position 0 straight
// away, so a from_to() start value shows without waiting for the next advance(). A created one
// leaves its instance untouched until it is played or moved.
TweenId Tweener::add(std::unique_ptr<Record> record, bool playing) {
    record->id = next_id_++;
    Record& r = *record;
    records_.push_back(std::move(record));  // ids only grow, so the list stays sorted
    index_.insert(r.id, &r);
    if (playing) {
        r.playing = true;
        if (Instance* instance = runtime_.find(r.owner))
            apply_range(r, *instance, 0, 0);
    }
    return r.id;
}

Record* Tweener::find(TweenId id) const {
    return index_.find(id);
}

// A discarded tween, or one whose owner is gone, stops existing for callers at once, though its
// record stays listed until the sweep.
bool Tweener::live(const Record& r) const {
    return !r.dead && runtime_.find(r.owner) != nullptr;
}

Record* Tweener::find_live(TweenId id) const {
    Record* r = find(id);
    return r && live(*r) ? r : nullptr;
}

bool Tweener::exists(TweenId id) const {
    return find_live(id) != nullptr;
}

bool Tweener::is_playing(TweenId id) const {
    const Record* r = find_live(id);
    return r && r->playing;
}

int Tweener::direction(TweenId id) const {
    const Record* r = find_live(id);
    return r ? r->direction : 0;
}

double Tweener::progress(TweenId id) const {
    const Record* r = find_live(id);
    if (!r)
        return 0;
    // With nothing animated there is no length to divide by. Delays alone are measured by
    // position, and a tween with no length at all jumps from 0 to 1 once it finishes forward.
    if (r->animated <= 0)
        return r->total > 0 ? r->position / r->total : (r->finished && r->direction > 0 ? 1 : 0);
    double done = 0;
    for (const Step* step = r->steps_begin(); step != r->steps_end(); ++step) {
        const Step& s = *step;
        // Counts the frames spent moving, without delays. For two steps of 30 with a delay of 30
        // before the second, position 45 gives 30 + 0 out of 60, so 0.5.
        done += std::clamp(r->position - (s.begin + s.delay), 0.0, s.length);
    }
    return std::clamp(done / r->animated, 0.0, 1.0);
}

double Tweener::position(TweenId id) const {
    const Record* r = find_live(id);
    return r ? r->position / frames_per_second : 0;
}

double Tweener::duration(TweenId id) const {
    const Record* r = find_live(id);
    return r ? r->total / frames_per_second : 0;
}

bool Tweener::completed(TweenId id) const {
    const Record* r = find_live(id);
    // True just in the frame of completion, while finished() stays true until the tween is played,
    // reversed or repositioned.
    return r && r->finished && r->completed_frame == runtime_.frame();
}

bool Tweener::finished(TweenId id) const {
    const Record* r = find_live(id);
    return r && r->finished;
}

int Tweener::count_playing() const {
    int n = 0;
    for (const auto& r : records_)
        if (r->playing && live(*r))
            ++n;
    return n;
}

void Tweener::play(TweenId id) {
    Record* r = find_live(id);
    if (!r)
        return;
    // find_live() has just found this owner, so the lookup gives an instance.
    Instance& instance = *runtime_.find(r->owner);
    r->direction = 1;
    // A tween at its end starts over: the walk back to 0 undoes the steps last to first, so a
    // property they share is left at the first step's value. Elsewhere the tween goes on from
    // where it stands.
    if (r->position >= r->total - slack) {
        apply_range(*r, instance, r->total, 0);
        r->position = 0;
        r->cycles_done = 0;
    }
    // Shows the current position at once, and reads the start values there for a tween made with
    // create().
    apply_range(*r, instance, r->position, r->position);
    r->playing = true;
    r->finished = false;
}

void Tweener::stop(TweenId id) {
    if (Record* r = find_live(id))
        r->playing = false;
}

void Tweener::reverse(TweenId id) {
    Record* r = find_live(id);
    if (!r)
        return;
    // No value is written here; the next advance() moves the other way. A second call turns it
    // back again.
    r->direction = -r->direction;
    r->playing = true;
    r->finished = false;
}

void Tweener::reverse(TweenId id, double seconds) {
    Record* r = find_live(id);
    if (!r)
        return;
    if (r->total > 0) {
        // Rescales the timeline so that its full length takes the given time at speed 1. At
        // position 45 of 60 frames, a new length of 30 gives factor 0.5 and position 22.5, still
        // three quarters along. The new timing stays for later plays.
        const double factor = std::max(0.0, seconds) * frames_per_second / r->total;
        for (Step* s = r->steps_begin(); s != r->steps_end(); ++s) {
            s->delay *= factor;
            s->length *= factor;
        }
        r->position *= factor;
        layout(*r);
    }
    reverse(id);
}

void Tweener::set_position(TweenId id, double seconds) {
    Record* r = find_live(id);
    if (!r)
        return;
    const double to = std::clamp(seconds * frames_per_second, 0.0, r->total);
    // Crosses the steps in between, so they end on the right values. Reaching the end this way
    // neither stops the tween nor runs its callback.
    apply_range(*r, *runtime_.find(r->owner), r->position, to);
    r->position = to;
    r->finished = false;
}

void Tweener::set_speed(TweenId id, double factor) {
    if (Record* r = find_live(id))
        r->speed = std::max(0.0, factor);
}

void Tweener::set_on_complete(TweenId id, std::function<void()> callback) {
    if (Record* r = find_live(id))
        r->on_complete = std::move(callback);
}

void Tweener::discard(TweenId id) {
    if (Record* r = find(id)) {
        // The record is only marked, because this may be called from a completion callback while
        // advance() still refers to it.
        r->dead = true;
        sweep_pending_ = true;
    }
}

void Tweener::discard_of(InstanceId owner) {
    for (auto& r : records_)
        if (r->owner == owner) {
            r->dead = true;
            sweep_pending_ = true;
        }
}

// Sets the state before running the callback, so the callback sees a finished tween and may play
// it again. Doing so clears finished, which keeps a discard_when_done tween out of the sweep.
void Tweener::finish(Record& r) {
    r.playing = false;
    r.finished = true;
    r.completed_frame = runtime_.frame();
    if (r.discard_when_done)
        sweep_pending_ = true;
    if (r.on_complete) {
        auto callback = r.on_complete;  // the callback may replace or discard its own tween
        runtime_.with_instance(r.owner, [&](Instance&) { callback(); });
    }
}

// Moves the playing tweens by one frame times their speed. Records leave the list only in the
// sweep at the top, so indexes and references hold during the main loop even if callbacks add
// tweens.
void Tweener::advance() {
    // A callback that leads back here must not start a second pass over the same records.
    if (advancing_)
        return;
    advancing_ = true;
    const std::int64_t frame = runtime_.frame();
    // Tweens whose instance went were marked dead by the last pass, or are caught in this one. The records
    // are walked only when one was discarded, marked dead or completed to be discarded since the last walk.
    if (sweep_pending_) {
        sweep_pending_ = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            Record& r = *records_[i];
            const bool done = r.discard_when_done && r.finished;
            // A tween completed in frame 100 stays through that frame, so completed() can report
            // it, and goes at the first advance() of a later frame.
            if (r.dead || (done && r.completed_frame < frame)) {
                // Must precede record_give(), which clears the id and may free the record the
                // index points to.
                index_.erase(r.id);
                record_give(std::move(records_[i]));
            } else {
                sweep_pending_ = sweep_pending_ || done;  // completed this frame: goes the next
                if (kept != i)
                    records_[kept] = std::move(records_[i]);
                ++kept;
            }
        }
        records_.resize(kept);
    }
    // A stopped tween is looked at only to see whether its instance went: with no instance made or
    // destroyed since the last advance, none went.
    const bool instances_changed = runtime_.structure_changes() != structure_seen_;
    structure_seen_ = runtime_.structure_changes();
    const std::size_t count = records_.size();  // tweens made during the advance move from the next frame
    InstanceId last_owner = noone;
    Instance* last_found = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.dead || (!r.playing && !instances_changed))
            continue;
        // Tweens of one instance often sit side by side (made together): look it up once for them.
        if (r.owner != last_owner || (last_found && last_found->is_destroyed())) {
            last_owner = r.owner;
            last_found = runtime_.find(r.owner);
        }
        if (!last_found) {
            r.dead = true;
            sweep_pending_ = true;
            continue;
        }
        if (!r.playing)
            continue;
        Instance& instance = *last_found;
        const double from = r.position;
        const double next = from + r.speed * r.direction;
        // The slack counts a position a rounding error short of the end as arrived, instead of
        // spending another frame on it.
        if (r.direction > 0 && next >= r.total - slack) {
            apply_range(r, instance, from, r.total);
            // The part of the move beyond the end carries into the next cycle, so repeats don't
            // drift: at 29.5 of 30 with speed 1, next is 30.5 and 0.5 is left. The upper clamp
            // allows at most one end per advance().
            const double leftover = std::clamp(next - r.total, 0.0, r.total);
            if (r.loop == Loop::repeat && more_cycles(r)) {
                ++r.cycles_done;
                // Rewinds through all the steps before going forward again, so properties of later
                // steps are back at their start values too.
                apply_range(r, instance, r.total, 0);
                r.position = leftover;
                apply_range(r, instance, 0, leftover);
            } else if (r.loop == Loop::ping_pong) {
                r.direction = -1;
                r.position = r.total - leftover;
                apply_range(r, instance, r.total, r.position);
            } else {
                // Set before finish(), since the callback may play or move this tween and its
                // change must last.
                r.position = r.total;
                finish(r);
            }
        } else if (r.direction < 0 && next <= slack) {
            apply_range(r, instance, from, 0);
            const double leftover = std::clamp(-next, 0.0, r.total);
            // Back at 0 a ping-pong has made one round trip. Other tweens get here by reverse()
            // and finish at the start, without wrapping to the end.
            if (r.loop == Loop::ping_pong && more_cycles(r)) {
                ++r.cycles_done;
                r.direction = 1;
                r.position = leftover;
                apply_range(r, instance, 0, leftover);
            } else {
                r.position = 0;
                finish(r);
            }
        } else {
            r.position = next;
            apply_range(r, instance, from, next);
        }
    }
    advancing_ = false;
}

}  // namespace tolvane::engine
