#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvane::engine {

namespace tween_detail {

struct Record {
    TweenId id = no_tween;
    InstanceId owner = noone;
    std::vector<Step> steps;
    double total = 0;     // frames, delays included
    double animated = 0;  // frames, delays left out
    double position = 0;
    int direction = 1;
    bool playing = false;
    bool finished = false;
    bool dead = false;
    Loop loop = Loop::once;
    int times = 1;
    int cycles_done = 0;
    double speed = 1;
    bool discard_when_done = false;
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
            return *c.field;
        case Channel::Kind::colour:
            return *c.colour;
        case Channel::Kind::custom:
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
        case Channel::Kind::colour:
            *c.colour = mix_colour(static_cast<int>(c.from), static_cast<int>(c.to), amount);
            break;
        case Channel::Kind::custom:
            if (c.custom->set)
                c.custom->set(instance, value);
            break;
    }
}

void step_write(Step& s, Instance& instance, double at, bool forward) {
    const double s0 = s.begin + s.delay;
    double t;
    if (s.length <= 0) {
        t = forward ? (at >= s0 ? 1 : 0) : (at > s0 ? 1 : 0);
    } else {
        t = std::clamp((at - s0) / s.length, 0.0, 1.0);
    }
    const double amount = ease(s.curve, t);
    for (Channel& c : s.channels) {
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
        return hi >= s0 && lo <= s0 + s.length && !s.channels.empty();
    };
    if (forward) {
        for (Step& s : r.steps)
            if (touched(s))
                step_write(s, instance, b, true);
    } else {
        for (auto it = r.steps.rbegin(); it != r.steps.rend(); ++it)
            if (touched(*it))
                step_write(*it, instance, b, false);
    }
}

void layout(Record& r) {
    double at = 0;
    r.animated = 0;
    for (Step& s : r.steps) {
        s.begin = at;
        at += s.delay + s.length;
        r.animated += s.length;
    }
    r.total = at;
}

bool more_cycles(const Record& r) {
    return r.times == tween_forever || r.cycles_done + 1 < r.times;
}

}  // namespace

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
    : tweener_(tweener), owner_(owner), instance_(tweener.runtime_.find(owner)) {
    steps_.emplace_back();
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
        if (instance_)
            std::fprintf(stderr, "tween: the instance %lld has no such field\n", (long long)owner_);
        return *this;
    }
    channel.to = value;
    if (from) {
        channel.from = *from;
        channel.from_known = true;
    }
    steps_.back().channels.push_back(std::move(channel));
    return *this;
}

TweenBuilder& TweenBuilder::to(std::string_view property, double value) {
    return from_to_impl(property, value, nullptr);
}

TweenBuilder& TweenBuilder::from_to(std::string_view property, double from, double value) {
    return from_to_impl(property, value, &from);
}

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
        c.custom = std::move(custom);
    } else {
        std::fprintf(stderr, "tween: no property \"%.*s\"\n", static_cast<int>(name.size()), name.data());
        return *this;
    }
    return add(std::move(c), value, from);
}

TweenBuilder& TweenBuilder::over(double seconds) {
    steps_.back().length = std::max(0.0, seconds) * frames_per_second;
    return *this;
}

TweenBuilder& TweenBuilder::ease(Ease curve) {
    steps_.back().curve = curve;
    return *this;
}

TweenBuilder& TweenBuilder::after(double delay_seconds) {
    steps_.back().delay = std::max(0.0, delay_seconds) * frames_per_second;
    return *this;
}

TweenBuilder& TweenBuilder::then() {
    steps_.emplace_back();
    return *this;
}

TweenBuilder& TweenBuilder::repeat(int times) {
    loop_ = Loop::repeat;
    times_ = times == tween_forever ? tween_forever : std::max(1, times);
    return *this;
}

TweenBuilder& TweenBuilder::ping_pong(int round_trips) {
    loop_ = Loop::ping_pong;
    times_ = round_trips == tween_forever ? tween_forever : std::max(1, round_trips);
    return *this;
}

TweenBuilder& TweenBuilder::speed(double factor) {
    speed_ = std::max(0.0, factor);
    return *this;
}

TweenBuilder& TweenBuilder::on_complete(std::function<void()> callback) {
    on_complete_ = std::move(callback);
    return *this;
}

TweenBuilder& TweenBuilder::discard_when_done() {
    discard_when_done_ = true;
    return *this;
}

TweenId TweenBuilder::start() {
    return make(true);
}
TweenId TweenBuilder::create() {
    return make(false);
}

TweenId TweenBuilder::make(bool playing) {
    if (!instance_ || !tweener_.runtime_.find(owner_))
        return no_tween;
    if (spent_) {
        std::fprintf(stderr, "tween: a builder makes one tween; the instance %lld's second is not made\n",
                     (long long)owner_);
        return no_tween;
    }
    spent_ = true;
    auto record = std::make_unique<Record>();
    record->owner = owner_;
    record->steps = std::move(steps_);
    record->loop = loop_;
    record->times = times_;
    record->speed = speed_;
    record->discard_when_done = discard_when_done_;
    record->on_complete = std::move(on_complete_);
    layout(*record);
    return tweener_.add(std::move(record), playing);
}

// ---- tweener -------------------------------------------------------------------------------------------

Tweener::Tweener(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.add_hook(FrameStage::before_step, [this] { advance(); });
}

Tweener::~Tweener() {
    runtime_.remove_hook(hook_);
}

void Tweener::property_register(std::string name, TweenProperty property) {
    properties_[std::move(name)] = std::make_shared<const TweenProperty>(std::move(property));
}

bool Tweener::property_is_registered(std::string_view name) const {
    return property_find(name) != nullptr;
}

std::shared_ptr<const TweenProperty> Tweener::property_find(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : it->second;
}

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
    if (r->animated <= 0)
        return r->total > 0 ? r->position / r->total : (r->finished && r->direction > 0 ? 1 : 0);
    double done = 0;
    for (const Step& s : r->steps)
        done += std::clamp(r->position - (s.begin + s.delay), 0.0, s.length);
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
    Instance& instance = *runtime_.find(r->owner);
    r->direction = 1;
    if (r->position >= r->total - slack) {
        apply_range(*r, instance, r->total, 0);
        r->position = 0;
        r->cycles_done = 0;
    }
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
    r->direction = -r->direction;
    r->playing = true;
    r->finished = false;
}

void Tweener::reverse(TweenId id, double seconds) {
    Record* r = find_live(id);
    if (!r)
        return;
    if (r->total > 0) {
        const double factor = std::max(0.0, seconds) * frames_per_second / r->total;
        for (Step& s : r->steps) {
            s.delay *= factor;
            s.length *= factor;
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
    if (Record* r = find(id))
        r->dead = true;
}

void Tweener::discard_of(InstanceId owner) {
    for (auto& r : records_)
        if (r->owner == owner)
            r->dead = true;
}

void Tweener::finish(Record& r) {
    r.playing = false;
    r.finished = true;
    r.completed_frame = runtime_.frame();
    if (r.on_complete) {
        auto callback = r.on_complete;  // the callback may replace or discard its own tween
        runtime_.with_instance(r.owner, [&](Instance&) { callback(); });
    }
}

void Tweener::advance() {
    if (advancing_)
        return;
    advancing_ = true;
    const std::int64_t frame = runtime_.frame();
    // Tweens whose instance went were marked dead by the last pass, or are caught in this one.
    std::erase_if(records_, [&](const std::unique_ptr<Record>& r) {
        const bool gone = r->dead || (r->discard_when_done && r->finished && r->completed_frame < frame);
        if (gone)
            index_.erase(r->id);
        return gone;
    });
    const std::size_t count = records_.size();  // tweens made during the advance move from the next frame
    InstanceId last_owner = noone;
    Instance* last_found = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.dead)
            continue;
        // Tweens of one instance often sit side by side (made together): look it up once for them.
        if (r.owner != last_owner || (last_found && last_found->is_destroyed())) {
            last_owner = r.owner;
            last_found = runtime_.find(r.owner);
        }
        if (!last_found) {
            r.dead = true;
            continue;
        }
        if (!r.playing)
            continue;
        Instance& instance = *last_found;
        const double from = r.position;
        const double next = from + r.speed * r.direction;
        if (r.direction > 0 && next >= r.total - slack) {
            apply_range(r, instance, from, r.total);
            const double leftover = std::clamp(next - r.total, 0.0, r.total);
            if (r.loop == Loop::repeat && more_cycles(r)) {
                ++r.cycles_done;
                apply_range(r, instance, r.total, 0);
                r.position = leftover;
                apply_range(r, instance, 0, leftover);
            } else if (r.loop == Loop::ping_pong) {
                r.direction = -1;
                r.position = r.total - leftover;
                apply_range(r, instance, r.total, r.position);
            } else {
                r.position = r.total;
                finish(r);
            }
        } else if (r.direction < 0 && next <= slack) {
            apply_range(r, instance, from, 0);
            const double leftover = std::clamp(-next, 0.0, r.total);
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
