// Chat photos and the photo and video viewer.
#pragma once

#include "messenger/photo_catalogue.h"
#include "messenger/photo_viewer.h"
