// The messenger as the story engine sees it: the chat list, the open chat's message list, header and
// answer panel, the feed and its painting, the typing of one message at a time, the chats' saved rows
// and the photo viewer.
#pragma once

#include "messenger/add_contact.h"
#include "messenger/characters.h"
#include "messenger/chat_answers.h"
#include "messenger/chat_answers_status.h"
#include "messenger/chat_opening.h"
#include "messenger/chat_rooms.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/chats_tab.h"
#include "messenger/delivery_status.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/feed_painting.h"
#include "messenger/new_message_banner.h"
#include "messenger/photos.h"
#include "messenger/rename_glitch.h"
#include "messenger/sent_message.h"
#include "messenger/typing.h"
