#include "VGetProjectMemberTypeByUserFlow.h"

#include "VNetworkDBService.h"

VGetProjectMemberTypeByUserFlow::VGetProjectMemberTypeByUserFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetProjectMemberTypeByUserFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectMemberTypeByUserFlow",
                             "onGetProjectMemberTypeByUserSuccess",
                             "onGetProjectMemberTypeByUserError",
                             GetMemberTypeErrorCode,
                             "获取项目成员类型失败",
                             "获取项目成员类型超时",
                             "获取项目成员类型失败",
                             " --> 尝试重新获取项目membertype , 剩余次数:"};
    setup(user, network, texts, SLOT(onGetProjectMemberTypeByUserSuccess(QJsonObject)),
          SLOT(onGetProjectMemberTypeByUserError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetProjectMemberTypeByUserFlow::execute(QString projectId)
{
    enqueue(projectId);
}

void VGetProjectMemberTypeByUserFlow::sendHead()
{
    m_network->getProjectMemberTypeByUser(head(), &m_listener);
}

void VGetProjectMemberTypeByUserFlow::onGetProjectMemberTypeByUserSuccess(QJsonObject json)
{
    QString projectId;
    if (!takeHead(json, &projectId, true))
        return;
    emit getProjectMemberTypeByUserSuccess(projectId, json);
    doExecute();
}

void VGetProjectMemberTypeByUserFlow::onGetProjectMemberTypeByUserError(int errorSource, int code,
                                                                        QString error,
                                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectMemberTypeByUserFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectMemberTypeByUserFlow::reportError(const QString& projectId, int code,
                                                  const QString& error, const QString& data)
{
    Q_UNUSED(projectId)
    emit getProjectMemberTypeByUserError(code, error, data);
}
