#include "VGetProjectsByConditionsFlow.h"

#include "VNetworkDBService.h"

namespace {
const char kFailureText[] = "获取项目列表失败";
}

VGetProjectsByConditionsFlow::VGetProjectsByConditionsFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetProjectsByConditionsFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectsByConditionsFlow",
                             "onInnerGetProjectsByConditionsSuccess",
                             "onInnerGetProjectsByConditionsError",
                             GetProjectsErrorCode,
                             kFailureText,
                             "获取项目列表超时",
                             kFailureText,
                             " --> 尝试重新获取项目列表 , 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerGetProjectsByConditionsSuccess(QJsonObject)),
          SLOT(onInnerGetProjectsByConditionsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetProjectsByConditionsFlow::execute(QString projectId, QString conditions)
{
    enqueue(VProjectsByConditionsRequest{projectId, conditions});
}

QString VGetProjectsByConditionsFlow::serverFailureText(const QString& serverError)
{
    if (!serverError.contains(QLatin1String("java"), Qt::CaseSensitive))
        return QString::fromUtf8(kFailureText);
    QString text = QStringLiteral("后台Java抛出异常");
    if (serverError.contains(QLatin1String("column"), Qt::CaseSensitive))
        text += QStringLiteral(",sql语句出错");
    return text;
}

void VGetProjectsByConditionsFlow::sendHead()
{
    m_network->getProjectsByConditions(head().conditions, &m_listener);
}

void VGetProjectsByConditionsFlow::onInnerGetProjectsByConditionsSuccess(QJsonObject json)
{
    VProjectsByConditionsRequest request;
    if (!takeHead(json, &request, true))
        return;
    QJsonObject result = json.value(QLatin1String("Data")).toObject();
    emit GetProjectsByConditionsSuccess(request.projectId, result);
    doExecute();
}

void VGetProjectsByConditionsFlow::onInnerGetProjectsByConditionsError(int errorSource, int code,
                                                                       QString error,
                                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectsByConditionsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectsByConditionsFlow::reportFailure(int code, const QString& error,
                                                 const QString& data, int receivedCode,
                                                 const QString& receivedError)
{
    // Only the server's -1 (now the own code) takes its text from the exception.
    const bool serverRefusal = receivedCode == -1 && code == GetProjectsErrorCode;
    VQueuedRequestFlow::reportFailure(code,
                                      serverRefusal ? serverFailureText(receivedError) : error,
                                      data, receivedCode, receivedError);
}

void VGetProjectsByConditionsFlow::reportError(const VProjectsByConditionsRequest& request,
                                               int code, const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit GetProjectsByConditionsError(code, error, data);
}
