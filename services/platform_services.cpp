#include "services/platform_services.h"

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"
#include "services/ads_rewarded.h"

namespace tolvane {
namespace {

struct dialog_encounter {
    const char* tab;
    double id;
};
// The chats whose start is worth a reminder, in story order.
constexpr dialog_encounter dialog_encounters[] = {
    {"Mother-Sara", 1}, {"Sara-Captain Clark", 1}, {"Vudi_Vuve", 1}, {jeremy_cons_tab, 1}, {"oliver", 1}};

}  // namespace

void notifications_request_permission() {}

void notification_queue_refresh() {
    ++notification_queue_refresh_count;
    log("notification queue refresh");
}

bool notification_dialogs_encounter_request(const std::string& tab, double id) {
    const double last = save_read(save_key_notification_dialog, -1.0);
    for (std::size_t index = 0; index < std::size(dialog_encounters); ++index) {
        if (tab == dialog_encounters[index].tab && id == dialog_encounters[index].id &&
            static_cast<double>(index) > last) {
            save_key_set(save_key_notification_dialog_request, static_cast<double>(index));
            return true;
        }
    }
    return false;
}

void notification_new_message_request(double seconds) {
    save_key_set(save_key_notification_new_message, seconds);
}

void notification_new_message_cancel() {
    save_key_set(save_key_notification_new_message, 0);
}

void notification_queue_clean() {
    log("notifications cancelled");
}

void ads_show_video(int type) {
    const engine::OsType os = engine::device_os_type();
    if (os != engine::OsType::ios && os != engine::OsType::android)
        return;
    last_ads_type = type;
    const Value answer = settings_load_value("is_gdpr_allowed", is_gdpr_allowed_unanswered);
    if (!answer.is_boolean()) {
        WorldSlot<PlatformServicesWorld>::get().ad_consent_show();
        return;
    }
    ads_video_requests.push_back(type);
    log("rewarded video asked", type);
    ads_stand_in_show(type);
}

}  // namespace tolvane
