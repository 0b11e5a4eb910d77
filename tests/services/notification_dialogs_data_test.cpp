// The reminders' table against the story: every encounter and every dialog it names is a message of
// the plot the game ships.
#include <gtest/gtest.h>

#include "engine/data/files.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "services/notifications.h"

namespace tolvane {
namespace {

TEST(NotificationDialogsData, EveryEncounterAndDialogIsAMessageOfThePlot) {
    PlotDatabase database;
    ASSERT_TRUE(database.load((engine::files_data_dir() / "plot").string()).ok);
    plot_database_set_current(&database);
    for (int i = 0; i < notification_dialog_count; ++i) {
        for (const notification_chat_ref& ref :
             {notification_dialogs_encounters[i], notification_dialogs_array[i]}) {
            SCOPED_TRACE(ref.tab + " " + std::to_string(ref.id));
            const plot_node* node = message_get_by_id(ref.tab, ref.id);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(node->text.has_value());
        }
    }
    plot_database_set_current(nullptr);
}

}  // namespace
}  // namespace tolvane
