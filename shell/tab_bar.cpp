#include "shell/tab_bar.h"

#include "core/player/player.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "shell/strips.h"

namespace tolvane {

namespace {

void destroy_tab_screens() {
    engine::Runtime& rt = engine::runtime();
    for (o_menu_chat_list* chats : rt.all<o_menu_chat_list>())
        rt.destroy(chats);
}

}  // namespace

void o_menu_top_and_bottom::on_create() {
    menu_go_to(0);
}

bool menu_go_to(int tab) {
    engine::Runtime& rt = engine::runtime();
    o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>();
    if (bar && bar->current_tab == tab)
        return false;
    destroy_tab_screens();
    if (bar)
        bar->current_tab = tab;
    if (tab == 0)
        rt.create<o_menu_chat_list>(0, 0, 0);
    ui_info_banner_show();
    player_coins_deffered_set(0);
    return true;
}

}  // namespace tolvane
