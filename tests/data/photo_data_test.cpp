// The pictures and clips the shipped plot names are where the game looks for them: a photo's file in
// photo/ by the catalogue's file name (each language's screenshot, or the English one), a video's
// preview in video_preview/ and its clip in video/. The folder is the one the plot's use asks for: the
// killer's clips are videos though their keys do not say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/files.h"
#include "messenger/photo_catalogue.h"
#include "narrative/chat_message.h"
#include "narrative/plot_database.h"

namespace tolvane {
namespace {

bool shipped(std::string_view folder, const std::string& file) {
    return engine::files_exists(engine::FileArea::data, std::string(folder) + file);
}

bool is_localised(const std::string& key) {
    for (std::string_view base : photo_localised_keys)
        if (key == base)
            return true;
    return false;
}

TEST(PhotoData, EveryPhotoAndVideoOfThePlotHasItsFiles) {
    PlotDatabase db;
    const plot_load_result loaded = db.load_data();
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const photo_map catalogue = photo_fixed_entries();
    std::vector<std::string> problems;
    int photos = 0, videos = 0;
    auto check = [&](const std::string& place, const std::string& key, bool is_video) {
        if (!is_video && is_localised(key)) {
            for (const char* code : {"en", "ru", "de", "fr"})
                if (!shipped(photo_folder, photo_localised_file(key, code)))
                    problems.push_back(place + ": no screenshot \"" + key + "\" for \"" + code + "\"");
            return;
        }
        const auto it = catalogue.find(key);
        if (it == catalogue.end()) {
            problems.push_back(place + ": \"" + key + "\" is not in the photo catalogue");
            return;
        }
        if (is_video && !it->second.is_video)
            problems.push_back(place + ": \"" + key +
                               "\" is a video of the plot but a photo of the catalogue");
        const std::string_view folder = is_video ? photo_video_preview_folder : photo_folder;
        if (!shipped(folder, it->second.file))
            problems.push_back(place + ": no " + std::string(folder) + it->second.file);
        if (is_video && !shipped("video/", key + ".mp4"))
            problems.push_back(place + ": no clip video/" + key + ".mp4");
    };
    for (std::size_t i = 0; i < db.tab_count(); ++i) {
        for (const plot_node& node : db.tab_at(static_cast<int>(i))->dialog.nodes) {
            if (!node.text)
                continue;
            const std::string place =
                "tab \"" + node.tab_name + "\" node " + std::to_string(static_cast<std::int64_t>(node.id));
            for (std::string_view part : plot_text_split(*node.text)) {
                if (auto video = message_text_get_video(part)) {
                    ++videos;
                    check(place, photo_key_normalise(*video), true);
                } else if (auto photo = message_text_get_photo(part)) {
                    ++photos;
                    check(place, photo_key_normalise(*photo), false);
                }
            }
        }
    }
    EXPECT_GT(photos, 0) << "the plot names no photo to check";
    EXPECT_GT(videos, 0) << "the plot names no video to check";
    EXPECT_TRUE(problems.empty()) << [&] {
        std::string text;
        for (const std::string& line : problems)
            text += "  " + line + "\n";
        return text;
    }();
}

}  // namespace
}  // namespace tolvane
