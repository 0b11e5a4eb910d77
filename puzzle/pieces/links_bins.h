// Links, charged by chains and going off by groups; bins, dropping letters for goal 28 when hit.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_link : public o_dots_piece {
  public:
    void on_create() override {
        o_dots_piece::on_create();
        hp = 9999;
    }
    void on_step() override;
    void on_alarm(int index) override;
    // Event 1 always agrees; event 2 shrinks it once its group has synced; no death check.
    void on_user_event(int number) override;
    void death_check() override {}
    void hit_reaction() override;
    double progress = 0;
    bool is_sync_started = false;
    double sync_progress = 0;
    double sync_speed = 3;
    bool is_sync_done = false;
    std::vector<engine::InstanceId> link_group;

  protected:
    int draw_sprite_code() const override { return 8; }
    double draw_frame() const override { return progress; }
};

class o_dots_bin : public o_dots_piece {
  public:
    // A hit drops letters; an emptied bin shrinks away.
    void on_step() override;
    double number_of_drop_letters = 1;
    std::vector<engine::InstanceId> list_of_letters;

  protected:
    const char* draw_sprite_name() const override { return "s_bin"; }
};

class o_dots_bin_letter : public o_dots_piece {
  public:
    // At a third of a cell, at full alpha.
    void on_draw() override;
    bool is_dropped = false;
    double drop_delay = 0;

  protected:
    const char* draw_sprite_name() const override { return "s_bin_letter"; }
};

// Starts the link's part in its group's going off: it charges up to full, then shrinks away.
void dots_link_destroy(o_dots_link& link, const std::vector<engine::InstanceId>& group);
// At a new turn: every group whose links are all charged goes off and counts goal 8 once; then every
// link not hit in the turn loses a charge step.
void dots_links_next_turn(o_dots_core& core);
// Drops up to count letters of the bin, oldest first.
void dots_bin_drop_letter(o_dots_bin& bin, int count);

}  // namespace tolvane
