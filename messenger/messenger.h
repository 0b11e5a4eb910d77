// The messenger as the story engine sees it: the chat list, the open chat's message list, header and
// answer panel, the typing of one message at a time, the chats' saved rows and the photo viewer.
//
// It keeps the story's contract (typing times, the gaps it sets on the dialogue controller, the saved
// tracks, the answer panel's pick and wait) and records what it is handed; it draws nothing.
#pragma once

#include "messenger/chat_answers.h"
#include "messenger/chat_rooms.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_model.h"
#include "messenger/photos.h"
