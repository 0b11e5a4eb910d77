/*
 * Maps plot keys to picture files, loads each picture when it is first looked up and frees them
 * together. photo_init fills the controller's map from the fixed table and then adds the
 * screenshots of the current language. An entry's picture field is its whole state: noone for not
 * loaded, photo_load_failed for a file that did not load, otherwise a sprite handle. Releasing
 * sets entries back to noone, so the next lookup reads the file again. A language change only
 * queues the old pictures, and photo_catalogue_free deletes them later.
 */
#include "messenger/photo_catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/log.h"
#include "engine/data/files.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_size.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "messenger/feed_layout.h"
#include "messenger/photo_viewer.h"
#include "narrative/dialogue_controller.h"

namespace tolvane {
namespace {

// Both views point at string literals, which live as long as the program; photo_fixed_entries
// makes the owned strings for the map.
struct fixed_photo {
    std::string_view key;
    std::string_view file;  // empty: the key and ".jpg"
};

// In the order they are entered; "video_fish" twice, as the story's tables have it.
constexpr fixed_photo fixed_photos[] = {
    {"photo_boat", {}},
    {"photo_box_richard_ash", {}},
    {"photo_car_accident", {}},
    {"photo_car_glass_broken", {}},
    {"photo_coin", {}},
    {"photo_crime_scene_victim_1_1", {}},
    {"photo_crime_scene_victim_1_2", {}},
    {"photo_crime_scene_victim_1_3_killer", {}},
    {"photo_crime_scene_victim_2__1", "photo_crime_scene_victim_2_1.jpg"},
    {"photo_crime_scene_victim_2__2", "photo_crime_scene_victim_2_2.jpg"},
    {"photo_crime_place_victim_3_0_dice", {}},
    {"photo_crime_place_victim_3_1_dice", {}},
    {"photo_crime_place_victim_3_2_dice", {}},
    {"photo_crime_place_victim_3_3_dice", {}},
    {"photo_crime_place_victim_4_1", {}},
    {"photo_crime_place_victim_4_2", {}},
    {"photo_crime_place_victim_4_blure_1", {}},
    {"photo_dog_labrador", {}},
    {"photo_dog_dobbie_in_bed", {}},
    {"photo_fish", {}},
    {"photo_forest", {}},
    {"photo_flower_lily", {}},
    {"photo_finger_cut", {}},
    {"photo_grave_victim_2", {}},
    {"photo_guy_killed_himself", {}},
    {"photo_green_soup", {}},
    {"photo_house_forest", {}},
    {"photo_hanna_dead", {}},
    {"photo_loras_house_upside_down", {}},
    {"photo_lora_outside", {}},
    {"photo_monica", {}},
    {"photo_monkey", {}},
    {"photo_oscar", {}},
    {"photo_oscar_mother_sent", {}},
    {"photo_oscar_mother_sent2", {}},
    {"photo_rabbit_chicken", {}},
    {"photo_richard_dog", {}},
    {"photo_sunset", {}},
    {"photo_sceleton", {}},
    {"photo_victim_man", {}},
    {"photo_victim_1_face", {}},
    {"photo_victim_1_table_dice", {}},
    {"photo_victim_2_blur", {}},
    {"photo_victime_2_dice_queen", {}},
    {"photo_hanna_hit_the_door", {}},
    {"photo_nick_harper", {}},
    {"photo_blade", {}},
    {"regina_photo2", {}},
    {"jasmine_fisher_photo", {}},
    {"video_corridor", {}},
    {"video_daughter_death_1", {}},
    {"video_hand", {}},
    {"video_hospital_corridors", {}},
    {"video_hanna_room_lying_on_bed", {}},
    {"video_hanna_sitting_on_floor_and_moving_her_body", {}},
    {"video_hanna_sitting_on_bed", {}},
    {"video_victim2_killer", {}},
    {"video_victim_2_2", {}},
    {"video_victim_3_killer", {}},
    {"video_victim_3_2_killer", {}},
    {"video_victim_4_0_killer", {}},
    {"video_victim_4_killer", {}},
    {"video_jeremy_nightmere_1", "video_Jeremy_nightmere_1.jpg"},
    {"video_jeremy_nightmere_2_mix_video", "video_Jeremy_nightmere_2_mix_video.jpg"},
    {"video_pregnant_woman_1", {}},
    {"video_pregnant_2", {}},
    {"video_morgue", {}},
    {"video_michele_baby", {}},
    {"video_michel_crying", {}},
    {"video_missis_fisher_empty_room", {}},
    {"video_jeremy_nightmere_3_mix_video", {}},
    {"video_fish", {}},
    {"video_fish", {}},
    {"video_surv_1", {}},
    {"video_surv_2", {}},
    {"killer_tv", {}},
    {"killer_follow", {}},
};

// The videos are the keys that name one, and the two clips of the killer whose keys do not.
bool key_is_video(std::string_view key) {
    // The match is case-sensitive and may fall anywhere in the key, so a key from the plot has to
    // be normalised before it is tested here.
    return key.find("video") != std::string_view::npos || key == "killer_tv" || key == "killer_follow";
}

std::string_view folder_of(bool is_video) {
    return is_video ? photo_video_preview_folder : photo_folder;
}

std::string data_path(std::string_view folder, std::string_view file) {
    std::string path(folder);
    path += file;
    return path;
}

bool needs_normalising(std::string_view key) {
    // These are the characters that photo_key_normalise changes in the C locale. A new rule there
    // needs its counterpart here, or the lookup without a copy would miss keys it should find.
    return std::any_of(key.begin(), key.end(), [](char c) { return c == '\n' || (c >= 'A' && c <= 'Z'); });
}

int placeholder_picture() {
    return chat_sprite_find("s_photo_placeholder");
}

void picture_free(int picture) {
    engine::Graphics* gfx = engine::Graphics::find();
    // Negative values are marks such as photo_load_failed, not sprites, so callers may pass an
    // entry's picture without checking it.
    if (gfx && picture >= 0)
        gfx->sprite_delete(picture);
}

// The entry's picture, loaded from its folder when it has none. A file that does not load is
// logged once and marked, so painting does not read the disk every frame until the next release.
int entry_picture(photo_entry& entry, std::string_view key, bool is_video) {
    engine::Graphics* gfx = engine::Graphics::find();
    // Returns without marking the entry, so the picture can still load once a drawing layer
    // exists.
    if (!gfx)
        return engine::no_asset;
    if (entry.picture == photo_load_failed)
        return placeholder_picture();
    // A handle whose sprite no longer exists falls through and is loaded again. A live one is
    // returned whatever is_video says, so the flag of the loading call decides the folder until
    // the next release.
    if (entry.picture != noone && gfx->sprite_exists(entry.picture))
        return entry.picture;
    const std::string relative = data_path(folder_of(is_video), entry.file);
    const auto path = engine::files_resolve(engine::FileArea::data, relative);
    // A path that does not resolve takes the same failure branch as a file that cannot be decoded.
    const int picture = path ? gfx->sprite_add(path->string(), 1, 0, 0) : engine::no_asset;
    if (picture == engine::no_asset) {
        log_error("photo", std::string(key), "does not load from", relative);
        entry.picture = photo_load_failed;
        return placeholder_picture();
    }
    entry.picture = picture;
    return picture;
}

// A data file's pixel size from its header, read once for each version of the file.
std::optional<engine::ImageSize> file_size_of(const std::string& relative) {
    // Kept for the whole run and untouched by picture releases. A header that could not be read is
    // remembered too, as an empty result.
    static std::unordered_map<std::string, std::optional<engine::ImageSize>> sizes;
    const auto path = engine::files_resolve(engine::FileArea::data, relative);
    std::error_code error;
    const auto bytes = path ? std::filesystem::file_size(*path, error) : 0;
    const auto written =
        path ? std::filesystem::last_write_time(*path, error) : std::filesystem::file_time_type{};
    if (!path || error)
        return std::nullopt;
    // Path, byte count and write time together identify a version, so a replaced file gets a new
    // key and is measured afresh.
    const std::string key = path->string() + '\n' + std::to_string(bytes) + '\n' +
                            std::to_string(written.time_since_epoch().count());
    const auto found = sizes.find(key);
    if (found != sizes.end())
        return found->second;
    return sizes.emplace(key, engine::image_size_read(path->string())).first->second;
}

}  // namespace

photo_map photo_fixed_entries() {
    photo_map map;
    for (const fixed_photo& f : fixed_photos) {
        std::string file = f.file.empty() ? std::string(f.key) + ".jpg" : std::string(f.file);
        // The key photo_boat gets photo_boat.jpg, while a row with its own file name keeps that.
        // The repeated video_fish overwrites its first entry with an equal one, so 77 rows give 76
        // entries.
        map.insert_or_assign(std::string(f.key), photo_entry{std::move(file), noone, key_is_video(f.key)});
    }
    return map;
}

std::string photo_localised_file(std::string_view base, std::string_view code) {
    std::string file = std::string(base) + "_" + std::string(code) + ".jpg";
    // For screen_suzan_death and the code de this tries screen_suzan_death_de.jpg, then settles
    // for screen_suzan_death_en.jpg. The English file is not checked here.
    if (!engine::files_exists(engine::FileArea::data, data_path(photo_folder, file)))
        file = std::string(base) + "_en.jpg";
    return file;
}

std::string photo_key_normalise(std::string_view key) {
    std::string out(key);
    // Only the first line break goes: a second one stays in the key, and the lookup then fails.
    if (const std::size_t line_break = out.find('\n'); line_break != std::string::npos)
        out.erase(line_break, 1);
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of non-ASCII text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void photo_init() {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    dc->map_of_photo = photo_fixed_entries();
    // Has to follow the assignment above, which replaces the whole map and would wipe out the
    // localised entries.
    photo_lang_init(language_get_language_code());
    // Each entry is checked in the folder its lookup reads, so the killer's clips, whose keys hold no
    // "video", are looked for among the previews.
    for (const auto& [key, entry] : dc->map_of_photo) {
        const std::string relative = data_path(folder_of(entry.is_video), entry.file);
        if (!engine::files_exists(engine::FileArea::data, relative))
            log("photo file missing:", key, relative);
    }
}

void photo_lang_init(const std::string& code) {
    o_dialogue_controller* dc = dialogue_controller();
    for (std::string_view base : photo_localised_keys) {
        std::string file = photo_localised_file(base, code);
        log("localised photo", std::string(base), file);
        if (!dc)
            continue;
        photo_entry& entry = dc->map_of_photo[std::string(base)];
        // Queued rather than deleted at once, so whatever still draws the old handle can do so
        // until the next release. The test skips entries that hold only a mark.
        if (entry.picture >= 0)
            dc->photo_dropped_pictures.push_back(entry.picture);
        // Resetting the picture to noone makes the next lookup load the new language's file.
        entry = photo_entry{std::move(file), noone, false};
    }
}

void photo_clean_memory() {
    // A viewer may still be showing one of these pictures. Nothing is put off to a later moment
    // here; the release simply waits for the next call.
    if (engine::runtime().first<o_ui_photo_controller>())
        return;
    log("photo memory released");
    photo_catalogue_free();
}

void photo_catalogue_free() {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    // Failed entries pass through here as well: there is no sprite to delete, but going back to
    // noone lets their file be tried again.
    for (auto& [key, entry] : dc->map_of_photo) {
        if (entry.picture == noone)
            continue;
        picture_free(entry.picture);
        log("photo released", entry.file);
        entry.picture = noone;
    }
    for (int picture : dc->photo_dropped_pictures)
        picture_free(picture);
    // Emptied so that the next release does not delete the same handles again, by which time they
    // might belong to other sprites.
    dc->photo_dropped_pictures.clear();
}

int photo_get_sprite_from_files(const std::string& name, bool is_video) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return placeholder_picture();
    // Most keys arrive normalised already: look them up without a copy.
    photo_map& map = dc->map_of_photo;
    auto it =
        needs_normalising(name) ? map.find(photo_key_normalise(name)) : map.find(std::string_view(name));
    if (it == map.end()) {
        log("'" + name + "'");
        log("this photo is not in the catalogue");
        return placeholder_picture();
    }
    // Passes the map's own key, so an error is logged under the normalised name and not under the
    // plot's spelling.
    return entry_picture(it->second, it->first, is_video);
}

double photo_get_aspect_ratio(const std::string& name, bool is_video) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return 4.0 / 3.0;
    // A photo not loaded yet is measured from its file's header: a message's layout asks for its
    // shape when it arrives, mostly long before (or without) the photo being drawn.
    if (o_dialogue_controller* dc = dialogue_controller()) {
        const photo_map& map = dc->map_of_photo;
        const auto it =
            needs_normalising(name) ? map.find(photo_key_normalise(name)) : map.find(std::string_view(name));
        // Only an entry not yet loaded is measured this way. A failed one goes on to the lookup
        // below and gets the placeholder's shape, which is what will be drawn for it.
        if (it != map.end() && it->second.picture == noone) {
            // A 1200 by 900 header gives 1.33; without the cast, integer division would give 1. If
            // the header cannot be read, the code below tries to load the picture itself.
            if (const std::optional<engine::ImageSize> size =
                    file_size_of(data_path(folder_of(is_video), it->second.file)))
                return static_cast<double>(size->width) / size->height;
        }
    }
    const int sprite = photo_get_sprite_from_files(name, is_video);
    // Reached when even the placeholder sprite is not available.
    if (sprite == engine::no_asset)
        return 4.0 / 3.0;
    const int height = gfx->sprite_get_height(sprite);
    return height > 0 ? static_cast<double>(gfx->sprite_get_width(sprite)) / height : 1;
}

std::string photo_video_file(const std::string& key) {
    const std::string normalised = photo_key_normalise(key);
    // Searches the fixed table and not the controller's map, so it works without a controller. The
    // key must match a whole row: Video_Fish passes as video_fish, while photo_fish is listed but
    // is no video.
    const bool listed =
        std::any_of(std::begin(fixed_photos), std::end(fixed_photos),
                    [&](const fixed_photo& f) { return f.key == normalised && key_is_video(f.key); });
    if (!listed) {
        log_error("no video in the catalogue for", key);
        return "";
    }
    // The preview picture and the clip are separate files, so a listed video can have one without
    // the other.
    if (!engine::files_exists(engine::FileArea::data, "video/" + normalised + ".mp4")) {
        log_error("video", normalised, "has no clip in data/video");
        return "";
    }
    return normalised;
}

}  // namespace tolvane
