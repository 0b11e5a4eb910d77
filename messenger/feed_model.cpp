/*
 * Builds and holds the feed of a chat screen: the screen keeps an ordered list of group ids, and
 * each group an ordered list of message ids. nrs_chat_push_message turns a record into a message
 * instance and either joins it to the last group or starts a new one. The readers resolve ids to
 * live instances each time and skip those that are gone, so the pointers they return are for
 * immediate use. Layout and painting read the feed through them.
 */
#include "messenger/feed_model.h"

#include <algorithm>
#include <utility>

#include "core/dates.h"
#include "core/story_names.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/sent_message.h"
#include "narrative/plot_graph.h"

namespace tolvane {

namespace {

constexpr double feed_depth = -100;

// Tweens need the tweener of a running game; a feed built without one shows its messages at once.
bool tweens_available() {
    return engine::tween_detail::running() != nullptr;
}

// The chat screen whose feed this is: the running instance when it is the screen (also during its
// destroy event, when it no longer counts as live), else the open one.
o_chat_message_list* feed_owner() {
    // Self is tried first so that cleaning up from the screen's own destroy event still reaches
    // its list. The cast gives null when something else, or nothing, is running.
    if (auto* self = dynamic_cast<o_chat_message_list*>(engine::runtime().self()))
        return self;
    return chat_message_list();
}

}  // namespace

double o_chat_message::full_id() const {
    // Sub messages share an ID, so the sub index is worked in to tell them apart; a sub index of 0
    // leaves the plain ID. Date dividers are matched against this value.
    return sub_ID > 0 ? message_id_make(static_cast<std::int64_t>(ID), sub_ID) : ID;
}

void o_chat_message::on_destroy() {
    if (file_loader_surface != engine::no_asset) {
        if (engine::Graphics* gfx = engine::Graphics::find(); gfx && gfx->surface_exists(file_loader_surface))
            gfx->surface_free(file_loader_surface);
        // Resetting the handle keeps a second call from freeing the surface again.
        file_loader_surface = engine::no_asset;
    }
}

void nrs_init() {
    if (o_chat_message_list* list = feed_owner())
        list->nrs_list_of_group_messages.clear();
}

void nrs_clean_memory() {
    engine::Runtime& rt = engine::runtime();
    if (o_chat_message_list* list = feed_owner())
        list->nrs_list_of_group_messages.clear();
    // A flight that has not landed would land on a message that is gone.
    for (o_chat_player_sended_message* flight : rt.all<o_chat_player_sended_message>()) {
        engine::tween_discard(flight->move_tween);
        rt.destroy(flight);
    }
    // This takes every group and message in the runtime, not only those the screen's list named.
    for (o_chat_message_group* group : rt.all<o_chat_message_group>())
        rt.destroy(group);
    for (o_chat_message* message : rt.all<o_chat_message>())
        rt.destroy(message);
}

// Builds the instance from the record, which is moved into it at the end, so all reads of `record`
// must come before that.
o_chat_message* _nrs_message_new(chat_message_record record) {
    engine::Runtime& rt = engine::runtime();
    auto* m = rt.create<o_chat_message>(0, 0, feed_depth);
    m->ID = record.id;
    m->sub_ID = record.sub_index.value_or(0);
    m->text = record.text;
    m->avatar = record.sprite;
    m->character = record.character;
    m->relationship = record.relationship.value_or(0);
    m->height = record.height;
    m->width = record.width;
    m->is_memory = record.is_memory;
    m->is_has_link = record.is_has_link;
    m->link_text_arr = record.link_arr;
    // The word flow of a text with links can break its lines where the measure's wrap did not: the
    // bubble grows to hold the flow.
    if (const o_chat_message_list* list = feed_owner(); list && m->is_has_link && !m->link_text_arr.empty()) {
        const double flow =
            chat_link_flow_height(m->link_text_arr, chat_font_message(), chat_link_text_limit(*list, *m));
        // The bubble only ever grows: a flow of 90 with a vertical margin of 12 needs 114, so a
        // measured 100 becomes 114 and a measured 120 stays. The record keeps its measured height.
        m->height = std::max(m->height, flow + 2 * list->margin_v);
    }

    // The order decides when several flags are set: file, then photo, video and system message. A
    // record with none of them is text.
    if (record.is_file) {
        m->type = chat_message_type_file;
        m->file_size = record.file_size.value_or("");
    } else if (record.is_photo) {
        m->type = chat_message_type_photo;
    } else if (record.is_video) {
        m->type = chat_message_type_video;
        m->is_super_video = record.is_super_video.value_or(false);
    } else if (record.is_group) {
        m->type = chat_message_type_system;
    } else {
        m->type = chat_message_type_text;
    }

    m->bubble_alpha = record.alpha;
    m->relationship_alpha = record.relationship_alpha;
    // A record with an alpha of 1 appears at once; any other start value fades to 1 in 0.32
    // seconds, or jumps there when no tweener runs.
    if (m->bubble_alpha != 1 && tweens_available())
        m->alpha_tween = engine::tween(*m)
                             .to(&o_chat_message::bubble_alpha, 1)
                             .over(0.32)
                             .ease(engine::Ease::in_out_cubic)
                             .start();
    else if (m->bubble_alpha != 1)
        m->bubble_alpha = 1;

    // The player's own messages take their time from the device clock at the moment the instance
    // is built.
    if (m->character == story_player)
        m->time = date_string_hh_mm(Value(engine::clock_device_datetime()));
    if (m->type == chat_message_type_file) {
        m->file_loader_rotation_speed = 2;
        if (engine::Graphics* gfx = engine::Graphics::find())
            m->file_loader_surface = gfx->surface_create(chat_file_loader_size, chat_file_loader_size);
    }

    m->record = std::move(record);
    // The id is written after the move, into the message's copy, as the moved-from parameter is no
    // longer used.
    m->record.instance = m->id();
    return m;
}

o_chat_message_group* _nrs_group_of_messages_new_group(o_chat_message& message) {
    auto* group = engine::runtime().create<o_chat_message_group>(0, 0, feed_depth);
    // The group takes its sender, avatar and flashback state from its first message; messages
    // added later do not change them.
    group->character = message.character;
    group->avatar = message.avatar;
    group->is_group = message.type == chat_message_type_system;
    group->is_player = message.character == story_player;
    group->is_memory = message.is_memory;
    group->list_of_messages.push_back(message.id());
    if (o_chat_message_list* list = feed_owner())
        list->nrs_list_of_group_messages.push_back(group->id());
    return group;
}

void _nrs_group_of_messages_add_message(o_chat_message_group& group, const o_chat_message& message) {
    group.list_of_messages.push_back(message.id());
}

std::string _nrs_group_of_messages_get_character(const o_chat_message_group& group) {
    return group.character;
}

o_chat_message* nrs_chat_push_message(chat_message_record record, bool force_new_group) {
    if (!feed_owner())
        return nullptr;
    // Copied now because the record is moved away before the groups are compared.
    const std::string character = record.character;
    o_chat_message_group* last = nrs_last_group();
    o_chat_message* message = _nrs_message_new(std::move(record));
    // Only neighbours are joined: senders A, A, B, A give three groups. To split a run of one
    // sender, for instance at a flashback, the caller has to pass force_new_group.
    if (!last || _nrs_group_of_messages_get_character(*last) != character || force_new_group)
        _nrs_group_of_messages_new_group(*message);
    else
        _nrs_group_of_messages_add_message(*last, *message);
    return message;
}

std::vector<o_chat_message_group*> nrs_groups() {
    std::vector<o_chat_message_group*> out;
    const o_chat_message_list* list = feed_owner();
    if (!list)
        return out;
    const engine::Runtime& rt = engine::runtime();
    out.reserve(list->nrs_list_of_group_messages.size());
    for (engine::InstanceId id : list->nrs_list_of_group_messages)
        if (auto* group = rt.find_as<o_chat_message_group>(id))
            out.push_back(group);
    return out;
}

std::vector<o_chat_message*> nrs_group_messages(const o_chat_message_group& group) {
    std::vector<o_chat_message*> out;
    out.reserve(group.list_of_messages.size());
    const engine::Runtime& rt = engine::runtime();
    for (engine::InstanceId id : group.list_of_messages)
        if (auto* message = rt.find_as<o_chat_message>(id))
            out.push_back(message);
    return out;
}

o_chat_message_group* nrs_last_group() {
    const o_chat_message_list* list = feed_owner();
    if (!list)
        return nullptr;
    const engine::Runtime& rt = engine::runtime();
    // Searching from the back skips ids of destroyed groups at the tail, which would otherwise
    // hide a live one.
    for (auto it = list->nrs_list_of_group_messages.rbegin(); it != list->nrs_list_of_group_messages.rend();
         ++it)
        if (auto* group = rt.find_as<o_chat_message_group>(*it))
            return group;
    return nullptr;
}

o_chat_message* nrs_last_message() {
    o_chat_message_group* group = nrs_last_group();
    if (!group)
        return nullptr;
    const engine::Runtime& rt = engine::runtime();
    // Only the last live group is searched. If none of its messages is alive the result is null,
    // even when earlier groups still have some.
    for (auto it = group->list_of_messages.rbegin(); it != group->list_of_messages.rend(); ++it)
        if (auto* message = rt.find_as<o_chat_message>(*it))
            return message;
    return nullptr;
}

std::vector<o_chat_message*> nrs_messages() {
    std::vector<o_chat_message*> out;
    // Goes group by group, which gives the messages in feed order.
    for (o_chat_message_group* group : nrs_groups())
        for (o_chat_message* message : nrs_group_messages(*group))
            out.push_back(message);
    return out;
}

}  // namespace tolvane
