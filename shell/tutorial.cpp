#include "shell/tutorial.h"

#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

void o_tutorial_controller::on_create() {
    current_tutorial = save_read<double>(save_key_interface_tutorial, noone);
}

bool tutorial_is_active(double id) {
    const o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>();
    return tutorial && tutorial->current_tutorial == id;
}

void tutorial_start(double id) {
    if (id == noone)
        return;
    save_key_set(save_key_interface_tutorial, id);
    if (o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>()) {
        tutorial->current_tutorial = id;
        tutorial->step = 0;
    }
}

void tutorial_done() {
    save_key_set(save_key_interface_tutorial, noone);
    if (o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>())
        tutorial->current_tutorial = noone;
}

}  // namespace tolvane
