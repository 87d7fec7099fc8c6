#include "VModifyFolderByDepartmentFlow.h"

#include "VCloudAPIService.h"

void VModifyFolderByDepartmentFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VModifyFolderByDepartmentFlow", "onModifyFolderByDepartmentSuccess",
           "onModifyFolderByDepartmentError", FailureCode, "修改部门名字对应的云目录失败",
           "修改部门名字对应的云目录超时", "修改部门名字对应的云目录失败",
           " --> 尝试重新修改部门对应的云目录, 剩余次数:"},
          SLOT(onModifyFolderByDepartmentSuccess(QJsonObject)),
          SLOT(onModifyFolderByDepartmentError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VModifyFolderByDepartmentFlow::execute(QJsonObject row, QString oldName)
{
    auto record = std::make_shared<Request>();
    record->row = row;
    record->oldName = oldName;
    enqueue(record);
}

void VModifyFolderByDepartmentFlow::sendRecord(Record& record)
{
    const auto& r = static_cast<Request&>(record);
    api->modifyFolderByDepartment(r.row, r.oldName, &m_listener);
}

void VModifyFolderByDepartmentFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    emit modifyFolderByDepartmentSuccess(static_cast<Request&>(record).row, json);
}

void VModifyFolderByDepartmentFlow::reportError(int code, const QString& error, const QString& data)
{
    emit modifyFolderByDepartmentError(code, error, data);
}

void VModifyFolderByDepartmentFlow::onModifyFolderByDepartmentSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VModifyFolderByDepartmentFlow::onModifyFolderByDepartmentError(int errorSource, int code,
                                                                    QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyFolderByDepartmentFlow::onConnectionTimeout()
{
    handleTimeout();
}
