#pragma once

class VChatRoom;

// Display order of the chat-room list, in the form of the model's comparators
// (VCompareUtils.h): < 0 when a belongs before b; a null room belongs first.
namespace VUtils {

// Pinned first, then the latest activity first.
int compareChatRooms(VChatRoom* a, VChatRoom* b);

}  // namespace VUtils
