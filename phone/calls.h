// The phone's call screens and the calls tab, as the rest of the game reaches them: the plot's
// incoming call (calls_new_incoming_call), the call the player places (calls_new_outcoming_call,
// calls_place_call) and the dial pad tab (o_menu_calls).
#pragma once

#include "phone/calls_tab.h"
#include "phone/incoming_call.h"
#include "phone/outgoing_call.h"
