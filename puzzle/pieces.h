// The board's piece objects, one header per kind or family under pieces/; the base o_dots_piece and
// the falling pieces' o_dots_physics_dot are in pieces/piece.h.
#pragma once

#include "puzzle/pieces/piece.h"

#include "puzzle/pieces/blocks.h"
#include "puzzle/pieces/bombs.h"
#include "puzzle/pieces/bug.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/pieces/fire.h"
#include "puzzle/pieces/goal_dot.h"
#include "puzzle/pieces/gravity_box.h"
#include "puzzle/pieces/key_lock.h"
#include "puzzle/pieces/links_bins.h"
#include "puzzle/pieces/overlays.h"
#include "puzzle/pieces/pacman.h"
#include "puzzle/pieces/stone_flask.h"
