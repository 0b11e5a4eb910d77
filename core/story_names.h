// The story's own keys that code must name: the phone owner's sender key, the characters and chats
// that behave apart from the rest. They are the plot's spellings ("uknown" included) and never shown.
#pragma once

namespace tolvane {

// The sender of the phone owner's own lines.
inline constexpr char story_player[] = "Player";
// The character whose bubbles and typing follow his own rules.
inline constexpr char story_jeremy[] = "Jeremy";
// The anonymous contact of "Jeremy - cons" that is renamed during the story.
inline constexpr char story_unknown_contact[] = "uknown";
// The diary chat: no delivery status, a shorter pause after the owner's lines.
inline constexpr char diary_tab[] = "T_Diary_bot";
// The chat in which the anonymous contact writes and is renamed.
inline constexpr char jeremy_cons_tab[] = "Jeremy - cons";

}  // namespace tolvane
