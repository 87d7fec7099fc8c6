/*
 * Queues project creations and turns the server's reply into a project object. The request is the
 * JSON suite itself, sent unchanged by sendHead; on success the first row of the reply goes to
 * VProjectInfoProvider, whose object is passed on by signal. A reply that yields no project is
 * reported as an error, so each reply taken here ends in one of the two signals.
 */
#include "VCreateProjectFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VProjectInfoProvider.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "创建内部项目失败";
}

VCreateProjectFlow::VCreateProjectFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCreateProjectFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateProjectFlow",
                             "onInnerCreateProjectSuccess",
                             "onInnerCreateProjectError",
                             CreateProjectErrorCode,
                             kFailureText,
                             "创建内部项目超时",
                             kFailureText,
                             "--> 尝试再次操作, 剩余次数:"};
    // The slot signatures are matched as text at run time and must stay equal to those in the
    // header.
    setup(user, network, texts, SLOT(onInnerCreateProjectSuccess(QJsonObject)),
          SLOT(onInnerCreateProjectError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    // A failed request may have reached the server: sending it again could
    // make a second project.
    setRetryEnabled(false);
}

void VCreateProjectFlow::execute(QJsonObject suite)
{
    enqueue(suite);
}

void VCreateProjectFlow::sendHead()
{
    m_network->createProject(head(), &m_listener);
}

void VCreateProjectFlow::onInnerCreateProjectSuccess(QJsonObject json)
{
    QJsonObject suite;
    if (!takeHead(json, &suite))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    VProjectInfoProvider* provider = VProjectInfoProvider::instance();
    VProjectInfo* project = nullptr;
    // Both the provider and a non-empty "Id" are needed, or project stays null and the failure
    // branch runs. toString returns an empty string for a value that is not text, so a numeric
    // "Id" such as 12 counts as missing.
    if (provider && !row.value(QLatin1String("Id")).toString().isEmpty())
        project = provider->getProjectInfo(row, QString());
    if (project) {
        emit createProjectSuccess(project);
    } else {
        // A reply without the new project's row is no creation.
        qDebug() << "VCreateProjectFlow::onInnerCreateProjectSuccess"
                 << "no project row, keys:" << json.value(QLatin1String("Data")).toObject().keys();
        // takeHead has already handed over the request, so the failure is reported directly, with
        // the flow's own code 2008, and not through handleError.
        reportError(suite, CreateProjectErrorCode, QString::fromUtf8(kFailureText),
                    QStringLiteral("操作失败"));
    }
    // Reached after success and after a reply without a project, so neither stops the queue.
    doExecute();
}

void VCreateProjectFlow::onInnerCreateProjectError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateProjectFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VCreateProjectFlow::reportError(const QJsonObject& suite, int code, const QString& error,
                                     const QString& data)
{
    Q_UNUSED(suite)
    emit createProjectError(code, error, data);
}
