#include "VSdkReadCallBack.h"

VSdkReadCallBack::VSdkReadCallBack(QObject* parent) : QObject(parent) {}

void VSdkReadCallBack::expect()
{
    m_state.fetchAndAddOrdered(2);
}

void VSdkReadCallBack::cancel()
{
    answered();
}

void VSdkReadCallBack::release()
{
    disconnect();
    // Answers come on the SDK's threads; the owner goes on this one.
    if (m_state.fetchAndOrOrdered(1) == 0) {
        delete this;
        return;
    }
    setParent(nullptr);
}

void VSdkReadCallBack::answered()
{
    // The last answer due to an object whose owner has gone.
    if (m_state.fetchAndSubOrdered(2) == 3)
        deleteLater();
}
