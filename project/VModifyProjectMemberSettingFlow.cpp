/*
 * Uploads the user's attention and pin settings of a project, taking the values from the project
 * object itself. The caller changes the project first and then calls execute; the request holds
 * just a guarded pointer, and sendHead reads the values later. Success changes nothing locally, it
 * only signals that the upload was accepted. init must run before execute.
 */
#include "VModifyProjectMemberSettingFlow.h"

#include "VNetworkDBService.h"

VModifyProjectMemberSettingFlow::VModifyProjectMemberSettingFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VModifyProjectMemberSettingFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VModifyProjectMemberSettingFlow",
                             "onInnerModifyProjectMemberSettingSuccess",
                             "onInnerModifyProjectMemberSettingError",
                             ModifyMemberSettingErrorCode,
                             "修改项目设置失败",
                             "修改项目设置超时",
                             "修改项目设置失败",
                             " --> 尝试重新修改项目成员设置, 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerModifyProjectMemberSettingSuccess(QJsonObject)),
          SLOT(onInnerModifyProjectMemberSettingError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VModifyProjectMemberSettingFlow::execute(VProjectInfo* project)
{
    // No settings are copied here, so a change made while the request waits is sent with it.
    enqueue(VProjectMemberSettingRequest{project});
}

void VModifyProjectMemberSettingFlow::sendHead()
{
    // The pointer is used unchecked, so the project must be alive whenever this runs.
    VProjectInfo* project = head().target.data();
    // Both settings go out each time, even if one changed. If isTop changes from 0 to 3 while the
    // request waits, 3 is sent; a change made after this line needs another execute.
    const QJsonObject row{{QStringLiteral("Attention"), project->attention()},
                          {QStringLiteral("IsTop"), project->isTop()}};
    m_network->modifyProjectMemberSetting(project->id(), row, &m_listener);
}

void VModifyProjectMemberSettingFlow::onInnerModifyProjectMemberSettingSuccess(QJsonObject json)
{
    VProjectMemberSettingRequest request;
    if (!takeHead(json, &request, true))
        return;
    // The project may have been edited since the row was built, so its present values need not be
    // the ones the server accepted.
    emit modifyProjectMemberSettingSuccess(request.target.data());
    doExecute();
}

void VModifyProjectMemberSettingFlow::onInnerModifyProjectMemberSettingError(int errorSource,
                                                                             int code,
                                                                             QString error,
                                                                             QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyProjectMemberSettingFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VModifyProjectMemberSettingFlow::reportError(const VProjectMemberSettingRequest& request,
                                                  int code, const QString& error,
                                                  const QString& data)
{
    // The signal names no project, and this flow does not restore the settings the caller had
    // changed.
    Q_UNUSED(request)
    emit modifyProjectMemberSettingError(code, error, data);
}
