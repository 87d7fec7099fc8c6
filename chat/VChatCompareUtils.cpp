#include "VChatCompareUtils.h"

#include "VChatRoom.h"
#include "VCompareUtils.h"

int VUtils::compareChatRooms(VChatRoom* a, VChatRoom* b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    if (a->isTop() != b->isTop())
        return a->isTop() > b->isTop() ? -1 : 1;
    return compareNewerFirst(a->getLastModifyDate(), b->getLastModifyDate());
}
