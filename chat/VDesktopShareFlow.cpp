#include "VDesktopShareFlow.h"

VDesktopShareFlow::VDesktopShareFlow(QObject* parent)
    : VBaseFlow(parent),
      mAccept(new VDesktopShareStep(VDesktopShareStep::Accept, this)),
      mGet(new VDesktopShareStep(VDesktopShareStep::Get, this))
{
    connect(mAccept, &VDesktopShareStep::succeeded, this, &VDesktopShareFlow::acceptApplySuccess);
    connect(mAccept, &VDesktopShareStep::failed, this, &VDesktopShareFlow::acceptApplyError);
    connect(mGet, &VDesktopShareStep::succeeded, this, &VDesktopShareFlow::getApplySuccess);
    connect(mGet, &VDesktopShareStep::failed, this, &VDesktopShareFlow::getApplyError);
}

void VDesktopShareFlow::init(VTolVaneUser* u, VNetworkDBService* s)
{
    user = u;
    service = s;
    mAccept->init(u, s);
    mGet->init(u, s);
}

void VDesktopShareFlow::setTimeouts(int ms)
{
    setRequestTimeout(ms);
    mAccept->setRequestTimeout(ms);
    mGet->setRequestTimeout(ms);
}

int VDesktopShareFlow::acceptState() const
{
    return mAccept->state();
}

int VDesktopShareFlow::getState() const
{
    return mGet->state();
}

void VDesktopShareFlow::acceptApply(VChatRoom* room, QString applyId)
{
    mAccept->execute(room, applyId);
}

void VDesktopShareFlow::getApply(VChatRoom* room, QString applyId)
{
    mGet->execute(room, applyId);
}
