/*
 * Runs a project handover as two server calls per queued request, first the files, then the super
 * administrator. A file success keeps the request at the head and calls nextStep(), which leads to
 * sendStep(); the second success takes the request off and starts the next one. Both steps share
 * the base class's error handling, so currentStep() decides which code, text and signal apply. A
 * failure or cancellation in the second step also starts a recovery of the files.
 */
#include "VTransferProjectflow.h"

#include <QDebug>

#include "VNetworkDBService.h"

namespace {
// Used both for a failed second step and for a cancelled one. The bytes are UTF-8, hence
// fromUtf8() at each use.
const char kSuperAdminFailure[] = "修改项目创建人失败";

// For the log line only: results 1 and 2 mean nothing had to be moved, and the flow goes on to the
// second step all the same. Other values, such as the -1 of a reply without Data, give an empty
// text.
const char* transferResultText(int result)
{
    switch (result) {
        case 0:
            return "成功转让";
        case 1:
            return "原用户未开通云文件，无需转让";
        case 2:
            return "原用户未在这个项目上传文件，无需转让";
        default:
            return "";
    }
}
}  // namespace

VTransferProjectflow::VTransferProjectflow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VTransferProjectflow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    // The texts are the file step's; the super-administrator step reports
    // its own code and text (reportFailure).
    static const Texts texts{"VTransferProjectflow",
                             "onTransferProjectSuccess",
                             "onTransferProjectError",
                             TransferFilesErrorCode,
                             "转让项目云文件失败",
                             "转让项目云文件失败",
                             "操作失败",
                             " --> 重试中, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onTransferProjectSuccess(QJsonObject)),
          SLOT(onTransferProjectError(int, int, QString, QByteArray)),
          SLOT(onTransferProjectConnectedTimeout()));
    // The second step gets its own listener and slots. It has no time-out slot of its own here, so
    // the one given to setup() has to serve both steps.
    addStep(&m_superAdminListener, SLOT(onModifyProjectSuperAdminSuccess(QJsonObject)),
            SLOT(onModifyProjectSuperAdminError(int, int, QString, QByteArray)));
    // A time-out of either step is reported like the step's server refusal.
    setTimeoutCode(-1);
}

void VTransferProjectflow::execute(QString projectId, QString destUserId)
{
    enqueue(VTransferProjectRequest{projectId, destUserId, -1});
}

void VTransferProjectflow::sendHead()
{
    m_network->transferProject(head().projectId, head().destUserId, &m_listener);
}

void VTransferProjectflow::sendStep(int step)
{
    // Only one step is added in init(), so the number has nothing to choose between.
    Q_UNUSED(step)
    m_network->modifyProjectSuperAdmin(head().projectId, head().destUserId, &m_superAdminListener);
}

void VTransferProjectflow::onTransferProjectSuccess(QJsonObject json)
{
    // Unlike takeHead() below, this call is given no request to fill: the head has to stay queued
    // for the second step.
    if (!takeStepReply(json, true))
        return;
    // A Data of 2 gives 2; a missing Data, or one that is not a number, gives -1. No value stops
    // the flow.
    const int result = json.value(QLatin1String("Data")).toInt(-1);
    m_queue.first().transferResult = result;
    qDebug() << "VTransferProjectflow::onTransferProjectSuccess"
             << QString::fromUtf8(transferResultText(result));
    const VTransferProjectRequest request = head();
    emit transferProjectSuccess(request.projectId, request.destUserId);
    // Comes after the signal, so receivers learn of the moved files before the second step starts.
    nextStep();
}

void VTransferProjectflow::onTransferProjectError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VTransferProjectflow::onModifyProjectSuperAdminSuccess(QJsonObject json)
{
    // Here the request does leave the queue: both steps are done, and doExecute() can go on to the
    // next handover.
    VTransferProjectRequest request;
    if (!takeHead(json, &request, true))
        return;
    emit modifyProjectSuperAdminSuccess(request.projectId, request.destUserId);
    doExecute();
}

void VTransferProjectflow::onModifyProjectSuperAdminError(int errorSource, int code, QString error,
                                                          QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VTransferProjectflow::onTransferProjectConnectedTimeout()
{
    // Reached for time-outs of both steps; currentStep() tells them apart.
    if (currentStep() == SuperAdminStep) {
        onModifyProjectSuperAdminConnectedTimeout();
        return;
    }
    handleTimeout();
}

void VTransferProjectflow::onModifyProjectSuperAdminConnectedTimeout()
{
    handleTimeout();
}

void VTransferProjectflow::reportFailure(int code, const QString& error, const QString& data,
                                         int receivedCode, const QString& receivedError)
{
    // The failure texts given to setup() belong to the file step. When its code 2086 turns up
    // during the second step, code and texts are exchanged for those of 2085, while the received
    // code and error are passed on untouched. Other codes go through as they are.
    if (currentStep() == SuperAdminStep && code == TransferFilesErrorCode) {
        VQueuedRequestFlow::reportFailure(ModifySuperAdminErrorCode,
                                          QString::fromUtf8(kSuperAdminFailure),
                                          QStringLiteral("操作失败"), receivedCode, receivedError);
        return;
    }
    VQueuedRequestFlow::reportFailure(code, error, data, receivedCode, receivedError);
}

void VTransferProjectflow::reportError(const VTransferProjectRequest& request, int code,
                                       const QString& error, const QString& data)
{
    // Relies on the step still being the one that failed, since it picks the signal and decides
    // whether files need recovering.
    if (currentStep() == FileStep) {
        emit transferProjectError(code, error, data.toUtf8());
        return;
    }
    emit modifyProjectSuperAdminError(code, error, data.toUtf8(), request.projectId);
    // The files already went to the new user.
    recover(request.projectId);
}

void VTransferProjectflow::handleCancelled()
{
    // Still in the file step: the queue is dropped and no signal is sent from here.
    if (currentStep() == FileStep) {
        m_queue.clear();
        return;
    }
    // The head's files were moved: it is recovered; the requests behind it
    // moved nothing and are only reported.
    const QList<VTransferProjectRequest> dropped = m_queue;
    // Emptied before the signals go out, so a receiver that queues a new handover does not have it
    // wiped; the loop works on the copy.
    m_queue.clear();
    // With three requests queued, three errors are sent and one recovery is started, for index 0.
    for (int i = 0; i < dropped.size(); ++i) {
        emit modifyProjectSuperAdminError(ModifySuperAdminErrorCode,
                                          QString::fromUtf8(kSuperAdminFailure),
                                          QByteArray("操作失败"), dropped.at(i).projectId);
        if (i == 0)
            recover(dropped.at(i).projectId);
    }
}

// The lambda runs after this function has returned, so it holds its own copy of the id. Passing
// the flow as context object drops the call if the flow is destroyed first.
void VTransferProjectflow::recover(const QString& projectId)
{
    // Sent from the event loop: a cancellation reaches the flow while the
    // REST facade is still aborting its services.
    QMetaObject::invokeMethod(
        this,
        [this, projectId]() {
            // Tested when the call runs, not when it is queued.
            if (m_network)
                m_network->recoverProject(projectId, &m_recoverListener);
        },
        Qt::QueuedConnection);
}
