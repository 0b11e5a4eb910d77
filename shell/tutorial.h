// The interface tutorial.
#pragma once

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_tutorial_controller : public engine::Instance {
  public:
    void on_create() override;
    double current_tutorial = noone;
    int step = 0;
};

bool tutorial_is_active(double id);
void tutorial_start(double id);
void tutorial_done();

}  // namespace tolvane
