/*
 * Works through a queue of condition texts and stores each accepted reply in the user object.
 * execute queues a text, sendHead sends the one at the head, and the success slot takes it off,
 * loads the codes and moves on with doExecute. Errors and time-outs go to the base handlers, and
 * reportError turns a final failure into a log line and a signal. init supplies the network that
 * sendHead dereferences, so it has to come before the first execute.
 */
#include "VGetInternationalAreaCodeByConditionsFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VGetInternationalAreaCodeByConditionsFlow::VGetInternationalAreaCodeByConditionsFlow(
    QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetInternationalAreaCodeByConditionsFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetInternationalAreaCodeByConditionsFlow",
                             "onGetInternationalAreaCodeSuccess",
                             "onGetInternationalAreaCodeError",
                             GetAreaCodeErrorCode,
                             "获取国际区号失败",
                             "获取国际区号超时",
                             "获取国际区号失败",
                             " --> 尝试重新获取国际区号, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetInternationalAreaCodeSuccess(QJsonObject)),
          SLOT(onGetInternationalAreaCodeError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetInternationalAreaCodeByConditionsFlow::execute(QString conditions)
{
    enqueue(conditions);
}

void VGetInternationalAreaCodeByConditionsFlow::sendHead()
{
    // The text is read from the queue at sending time and not kept elsewhere, so a repeated send
    // of the same head uses the same conditions.
    m_network->getInternationalAreaCodeByConditions(head(), &m_listener);
}

void VGetInternationalAreaCodeByConditionsFlow::onGetInternationalAreaCodeSuccess(QJsonObject json)
{
    QString conditions;
    // takeHead hands the finished entry out through the pointer. The text itself has no further
    // use here, and on false neither the user object nor the queue is touched by this slot.
    if (!takeHead(json, &conditions, true))
        return;
    // Without a user the codes are dropped, yet the queue still advances. A "Data" that is absent
    // or not an object reaches loadAreaCodes as an empty object.
    if (m_user)
        m_user->loadAreaCodes(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetInternationalAreaCodeByConditionsFlow::onGetInternationalAreaCodeError(int errorSource,
                                                                                int code,
                                                                                QString error,
                                                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetInternationalAreaCodeByConditionsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetInternationalAreaCodeByConditionsFlow::reportError(const QString& conditions, int code,
                                                            const QString& error,
                                                            const QString& data)
{
    // The log gets only the length of data, counted in UTF-16 units: "网络异常" would be logged as 4.
    // The signal below carries the full text.
    Q_UNUSED(conditions)
    qDebug() << "VGetInternationalAreaCodeByConditionsFlow::onGetInternationalAreaCodeError"
             << "code" << code << ",error:" << error << ",data length:" << data.size();
    emit getInternationalAreaCodeError(code, error, data);
}
