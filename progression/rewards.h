// The rewards as the shell sees them: the stars that fly to their counter after a won level.
#pragma once

#include "progression/star_rewards.h"
