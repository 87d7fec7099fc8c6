// Project memos, supervisions, posts, signs and logs on the REST services.
#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VPJProjectLogService.h"
#include "VPJProjectMemoService.h"
#include "VPJProjectPostService.h"
#include "VPJProjectSignService.h"
#include "VPJProjectSupervisionService.h"

QJsonObject VNetworkDBService::createProjectMemo(const QString& projectId, const QJsonObject& row,
                                                 const QJsonObject& suite, IHttpListener* listener)
{
    return m_projectMemoService->createProjectMemo(token(), userId(), projectId, row, suite,
                                                   listener);
}

QJsonObject VNetworkDBService::deleteProjectMemo(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectMemoService->deleteProjectMemo(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectMemoInfo(const QString& projectId, const QString& id,
                                                  IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoInfo(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectMemoList(const QString& projectId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoList(token(), userId(), projectId, conditions,
                                                    listener);
}

QJsonObject VNetworkDBService::getProjectMemoListCount(const QString& projectId,
                                                       const QString& conditions,
                                                       IHttpListener* listener)
{
    return m_projectMemoService->getProjectMemoListCount(token(), userId(), projectId, conditions,
                                                         listener);
}

QJsonObject VNetworkDBService::modifyProjectMemo(const QString& projectId, const QString& id,
                                                 const QJsonObject& row, const QJsonObject& suite,
                                                 IHttpListener* listener)
{
    return m_projectMemoService->modifyProjectMemo(token(), userId(), projectId, id, row, suite,
                                                   listener);
}

QJsonObject VNetworkDBService::createProjectSupervision(const QString& projectId,
                                                        const QJsonObject& row,
                                                        const QJsonObject& suite,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->createProjectSupervision(token(), userId(), projectId, row,
                                                                 suite, listener);
}

QJsonObject VNetworkDBService::deleteProjectSupervision(const QString& projectId, const QString& id,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->deleteProjectSupervision(token(), userId(), projectId, id,
                                                                 listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionInfo(const QString& projectId,
                                                         const QString& id, IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionInfo(token(), userId(), projectId, id,
                                                                  listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionList(const QString& projectId,
                                                         const QString& conditions,
                                                         IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionList(token(), userId(), projectId,
                                                                  conditions, listener);
}

QJsonObject VNetworkDBService::getProjectSupervisionListCount(const QString& projectId,
                                                              const QString& conditions,
                                                              IHttpListener* listener)
{
    return m_projectSupervisionService->getProjectSupervisionListCount(token(), userId(), projectId,
                                                                       conditions, listener);
}

QJsonObject VNetworkDBService::modifyProjectSupervision(const QString& projectId, const QString& id,
                                                        const QJsonObject& row,
                                                        const QJsonObject& suite,
                                                        IHttpListener* listener)
{
    return m_projectSupervisionService->modifyProjectSupervision(token(), userId(), projectId, id,
                                                                 row, suite, listener);
}

QJsonObject VNetworkDBService::createProjectPost(const QString& projectId, const QJsonObject& row,
                                                 IHttpListener* listener)
{
    return m_projectPostService->createProjectPost(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::deleteProjectPost(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectPostService->deleteProjectPost(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::getProjectPostList(const QString& projectId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    return m_projectPostService->getProjectPostList(token(), userId(), projectId, conditions,
                                                    listener);
}

QJsonObject VNetworkDBService::cancelProjectSign(const QString& projectId, const QString& id,
                                                 IHttpListener* listener)
{
    return m_projectSignService->cancelProjectSign(token(), userId(), projectId, id, listener);
}

QJsonObject VNetworkDBService::createProjectSign(const QString& projectId, const QJsonObject& row,
                                                 IHttpListener* listener)
{
    return m_projectSignService->createProjectSign(token(), userId(), projectId, row, listener);
}

QJsonObject VNetworkDBService::setProjectSignRemind(const QString& projectId,
                                                    const QString& conditions, int isRemind,
                                                    IHttpListener* listener)
{
    return m_projectSignService->setProjectSignRemind(token(), userId(), projectId, conditions,
                                                      isRemind, listener);
}

QJsonObject VNetworkDBService::getProjectLogList(const QString& projectId,
                                                 const QString& conditions, IHttpListener* listener)
{
    return m_projectLogService->getProjectLogList(token(), userId(), projectId, conditions,
                                                  listener);
}
