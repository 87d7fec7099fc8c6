// The facade's chat slots: cached message history.

#include "VMessageManage.h"
#include "VTolVaneService.h"

void VTolVaneService::getCacheMessageFirstPage(int peerType, QString peerId,
                                               QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessageFirstPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessageLastPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessageLastPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessagePrevPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessagePrevPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessageNextPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessageNextPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate,
                                                QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessagePageByDate(peerType, peerId, sendDate, getMessageFinished);
}
