// Companies, departments, employees, external contacts and customers; spaces;
// cities, dictionaries, area codes and data states on the REST services.
#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VCRCompanyService.h"
#include "VCRCustomerService.h"
#include "VCRDepartmentService.h"
#include "VCREmployeeService.h"
#include "VCRExternalContactsService.h"
#include "VCityService.h"
#include "VDataStateService.h"
#include "VDefinedDictionaryService.h"
#include "VDictionaryService.h"
#include "VHttpJsonListener.h"
#include "VInternationalAreaCodeService.h"
#include "VSpaceAttentionMemberService.h"
#include "VSpaceBrowsingLogService.h"
#include "VSpaceService.h"
#include "VSqlConditions.h"

QJsonObject VNetworkDBService::getCompaniesByConditions(const QString& companyId,
                                                        VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("Id=%1")).arg(companyId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_companyService->getCompaniesByConditions(token(), userId(), conditions, listener));
}

QJsonObject VNetworkDBService::searchCompanies(const QString& text, VHttpJsonListener* listener)
{
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral("IDNumber = %1")).arg(text), listener, &conditions))
        return QJsonObject();
    return m_companyService->getCompaniesByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getDepartmentByConditions(const QString& departmentId,
                                                         VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    QString conditions;
    if (!fill(VSqlConditions(QStringLiteral(" d.Id=%1")).arg(departmentId), listener, &conditions))
        return QJsonObject();
    return firstRowOf(
        m_departmentService->getDepartments(token(), userId(), QString(), conditions, listener));
}

QJsonObject VNetworkDBService::getCompanyList(const QString& conditions,
                                              VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_companyService->getMyCompaniesOfQt(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::signOutCompany(const QString& companyId, IHttpListener* listener)
{
    return m_companyService->signOutCompany(token(), userId(), companyId, listener);
}

QJsonObject VNetworkDBService::getDepartmentMembers(const QString& companyId,
                                                    const QString& departmentId,
                                                    const QString& conditions,
                                                    IHttpListener* listener)
{
    return m_departmentService->getDepartmentMembers(token(), userId(), companyId, departmentId,
                                                     conditions, listener);
}

QJsonObject VNetworkDBService::getDepartmentMembersAndChildMembers(const QString& companyId,
                                                                   const QString& departmentId,
                                                                   IHttpListener* listener)
{
    return m_departmentService->getDepartmentMembersAndChildMembers(token(), userId(), companyId,
                                                                    departmentId, listener);
}

QJsonObject VNetworkDBService::getDepartments(const QString& companyId, const QString& conditions,
                                              IHttpListener* listener)
{
    return m_departmentService->getDepartments(token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getMyDepartmentByConditions(const QString& companyId,
                                                           const QString& conditions,
                                                           IHttpListener* listener)
{
    return m_departmentService->getMyDepartmentByConditions(token(), userId(), companyId,
                                                            conditions, listener);
}

QJsonObject VNetworkDBService::getEmployees(const QString& companyId, const QString& conditions,
                                            IHttpListener* listener)
{
    return m_employeeService->getEmployees(token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getExternalContacts(const QString& companyId,
                                                   const QString& conditions,
                                                   IHttpListener* listener)
{
    return m_externalContactsService->getExternalContacts(token(), userId(), companyId, conditions,
                                                          listener);
}

QJsonObject VNetworkDBService::getSpaceList(const QString& conditions, VHttpJsonListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_spaceService->getMemberSpaces(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getUserAttentionSpaces(int sourceType, const QString& conditions,
                                                      IHttpListener* listener)
{
    return m_spaceAttentionMemberService->getUserAttentionSpaces_1(token(), userId(), sourceType,
                                                                   conditions, listener);
}

QJsonObject VNetworkDBService::removeSpaceAttention(int sourceType, const QString& spaceId,
                                                    IHttpListener* listener)
{
    return m_spaceAttentionMemberService->removeSpaceAttention_1(token(), userId(), sourceType,
                                                                 spaceId, listener);
}

QJsonObject VNetworkDBService::getSpaceBrowsingLogs(const QString& spaceId,
                                                    const QString& conditions,
                                                    const QString& userConditions,
                                                    IHttpListener* listener)
{
    return m_spaceBrowsingLogService->getSpaceBrowsingLogs(token(), userId(), spaceId, conditions,
                                                           userConditions, listener);
}

QJsonObject VNetworkDBService::getCitiesAndHotCities(const QString& conditions,
                                                     IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_cityService->getCitiesAndHotCities(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getCitiesByConditions(const QString& conditions,
                                                     IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_cityService->getCitiesByConditions(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getDictionariesByConditions(const QString& conditions,
                                                           IHttpListener* listener)
{
    if (!checkLogin(listener))
        return QJsonObject();
    return m_dictionaryService->getDictionariesByConditions(token(), userId(), conditions,
                                                            listener);
}

QJsonObject VNetworkDBService::createDefinedDictionary(const QString& companyId,
                                                       const QJsonObject& row,
                                                       IHttpListener* listener)
{
    return m_definedDictionaryService->createDefinedDictionary(token(), userId(), companyId, row,
                                                               listener);
}

QJsonObject VNetworkDBService::getDefinedDictionaryByConditions(const QString& companyId,
                                                                const QString& conditions,
                                                                IHttpListener* listener)
{
    return m_definedDictionaryService->getDefinedDictionaryByConditions(
        token(), userId(), companyId, conditions, listener);
}

QJsonObject VNetworkDBService::getInternationalAreaCodeByConditions(const QString& conditions,
                                                                    IHttpListener* listener)
{
    return m_areaCodeService->getInternationalAreaCodeByConditions(conditions, listener);
}

QJsonObject VNetworkDBService::createDataState(int sourceType, const QJsonObject& entities,
                                               IHttpListener* listener)
{
    return m_dataStateService->createDataState(token(), userId(), sourceType, entities, listener);
}

QJsonObject VNetworkDBService::updateCustomer(const QString& companyId, const QJsonObject& row,
                                              VHttpJsonListener* listener)
{
    return m_customerService->updateCustomer(token(), userId(), companyId, row, listener);
}
