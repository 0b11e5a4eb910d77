// The hacking screen of a newly opened list: a six-place access code that fills in digit by digit after
// a tap on the page, then the announcement, the saved hacked status and the hack event.
#pragma once

namespace tolvane {

class o_menu_game;

// Starts a hack on a tap of the hacking page (not on a shown page button), then advances it a frame.
void level_hack_step(o_menu_game& tab);
// One frame of a running hack.
void level_hack_advance(o_menu_game& tab);
// Paints the hacking page of a list with its centre at cx.
void level_hack_draw(const o_menu_game& tab, double cx);
// The centre of the hack label's line (the tutorial points at it).
double level_hack_label_y();

}  // namespace tolvane
