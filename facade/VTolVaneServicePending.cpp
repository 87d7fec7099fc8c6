// Slots whose work is not built yet: each answers its neutral value.
#include "VTolVaneService.h"

#include <QDebug>

void VTolVaneService::onGetChatRoomLastMsgSuccess(std::vector<LocalMessage> localMsgs)
{
    Q_UNUSED(localMsgs)
    qDebug() << "VTolVaneService::onGetChatRoomLastMsgSuccess: not built";
}
