#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJProjectMemoService": Memos of a project.
class VPJProjectMemoService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJProjectMemoService(QObject* parent = nullptr);

    QJsonObject createProjectMemo(const QString& token, const QString& userId,
                                  const QString& projectId, const QJsonObject& row,
                                  const QJsonObject& suite, IHttpListener* listener);
    QJsonObject deleteProjectMemo(const QString& token, const QString& userId,
                                  const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject getProjectMemoInfo(const QString& token, const QString& userId,
                                   const QString& projectId, const QString& id,
                                   IHttpListener* listener);
    QJsonObject getProjectMemoList(const QString& token, const QString& userId,
                                   const QString& projectId, const QString& conditions,
                                   IHttpListener* listener);
    QJsonObject getProjectMemoListCount(const QString& token, const QString& userId,
                                        const QString& projectId, const QString& conditions,
                                        IHttpListener* listener);
    QJsonObject modifyProjectMemo(const QString& token, const QString& userId,
                                  const QString& projectId, const QString& id,
                                  const QJsonObject& row, const QJsonObject& suite,
                                  IHttpListener* listener);
};
