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
    const qint64 ka = a->lastModifyKey();
    const qint64 kb = b->lastModifyKey();
    return ka > kb ? -1 : (ka < kb ? 1 : 0);
}
