/*
 * Fetches the data dictionary with one fixed query and lets a single reply settle all waiting
 * loads. execute adds an entry to m_requests and calls start, sendHead issues the query with
 * m_listener, and the answer returns through one of the inner slots. An accepted reply and a
 * reported failure both empty the whole list, so several execute calls made before the answer end
 * in one signal.
 */
#include "VGetDictionariesFlow.h"

#include "VDictionary.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

namespace {
const char kIndustryCode[] = "JZHY";
}  // namespace

VGetDictionariesFlow::VGetDictionariesFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetDictionariesFlow::init(VTolVaneUser* user, VNetworkDBService* network,
                                VDictionary* dictionary)
{
    m_dictionary = dictionary;
    static const Texts texts{"VGetDictionariesFlow",
                             "onInnerGetDictionariesSuccess",
                             "onInnerGetDictionariesError",
                             -1,
                             "获取数据字典失败",
                             "获取数据字典超时",
                             "操作失败",
                             " --> 尝试重新获取数据字典, 剩余次数:",
                             false};
    // SLOT() turns the signatures into text that Qt matches at run time, so a renamed slot or a
    // changed parameter type still compiles here but no longer connects.
    setup(user, network, texts, SLOT(onInnerGetDictionariesSuccess(QJsonObject)),
          SLOT(onInnerGetDictionariesError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

int VGetDictionariesFlow::queueSize() const
{
    return m_requests.size();
}

QString VGetDictionariesFlow::conditions()
{
    // Both OR groups need their brackets, because AND binds tighter in SQL. The first group
    // becomes (IndustryCode='JZHY' or IndustryCode='Public').
    return QStringLiteral(
               "(IndustryCode='%1' or IndustryCode='Public') and (SystemKey = 'Tolvane' or "
               "SystemKey = 'Project') order by GroupTitle, Value")
        .arg(QLatin1String(kIndustryCode));
}

void VGetDictionariesFlow::execute()
{
    // Without a user an empty id is appended all the same, since the entry has to count in
    // queueSize().
    m_requests.append(m_user ? m_user->id() : QString());
    start();
}

void VGetDictionariesFlow::sendHead()
{
    m_network->getDictionariesByConditions(conditions(), &m_listener);
}

void VGetDictionariesFlow::onInnerGetDictionariesSuccess(QJsonObject json)
{
    if (!takeSuccessfulReply(json))
        return;
    // Emptied before the signal, so that a receiver calling execute() again adds an entry that
    // survives and is seen by doExecute() below.
    m_requests.clear();
    if (m_dictionary)
        m_dictionary->fill(json.value(QLatin1String("Data")).toObject());
    emit getDictionariesSuccess();
    doExecute();
}

void VGetDictionariesFlow::onInnerGetDictionariesError(int errorSource, int code, QString error,
                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetDictionariesFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetDictionariesFlow::reportFailure(int code, const QString& error, const QString& data,
                                         int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    // Every waiting load shares the outcome.
    m_requests.clear();
    // The list is already empty here, so a load requested by a receiver of this signal is not
    // wiped along with the failed ones.
    emit getDictionariesError(code, error, data);
}

void VGetDictionariesFlow::clearQueue()
{
    m_requests.clear();
}
