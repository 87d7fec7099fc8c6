/*
 * Keeps a set of address strings and tells listeners when one of them changes. The setters share
 * one path: compare the new text with the stored one, return if they are equal, store it, then
 * emit that property's signal. The getters hand back the stored text, which is empty until its
 * setter has brought another. The addresses are independent, so the setters may be called in any
 * order; only isUrlLoaded() reads two of them together. Nothing here parses or completes an
 * address, and no lock guards the fields, so calls belong on one thread.
 */
#include "VServiceUrl.h"

// Hands the parent to QObject, which deletes this object along with it. The address fields start
// as null strings and no signal is emitted here.
VServiceUrl::VServiceUrl(QObject* parent) : QObject(parent) {}

// Returned by value: a later setter call does not change a string the caller already holds.
QString VServiceUrl::spaceServiceUrl() const
{
    return m_spaceServiceUrl;
}
QString VServiceUrl::spaceIndex() const
{
    return m_spaceIndex;
}
QString VServiceUrl::spaceDesigner() const
{
    return m_spaceDesigner;
}
QString VServiceUrl::spaceAdminIndex() const
{
    return m_spaceAdminIndex;
}
QString VServiceUrl::spaceCloudFileUrl() const
{
    return m_spaceCloudFileUrl;
}
QString VServiceUrl::spaceWebSiteUrl() const
{
    return m_spaceWebSiteUrl;
}
QString VServiceUrl::spaceAppDesigner() const
{
    return m_spaceAppDesigner;
}
QString VServiceUrl::appCenterIndex() const
{
    return m_appCenterIndex;
}
QString VServiceUrl::appCenterServiceUrl() const
{
    return m_appCenterServiceUrl;
}
QString VServiceUrl::appCenterImageUrl() const
{
    return m_appCenterImageUrl;
}
// One of the two addresses isUrlLoaded() tests.
QString VServiceUrl::tolvaneServiceUrl() const
{
    return m_tolvaneServiceUrl;
}
QString VServiceUrl::messageServiceUrl() const
{
    return m_messageServiceUrl;
}
QString VServiceUrl::tolvaneImageUrl() const
{
    return m_tolvaneImageUrl;
}
QString VServiceUrl::tolvaneCloudFileUrl() const
{
    return m_tolvaneCloudFileUrl;
}
QString VServiceUrl::tolvaneAppDownloadUrl() const
{
    return m_tolvaneAppDownloadUrl;
}
QString VServiceUrl::tolvaneProblemFeedBack() const
{
    return m_tolvaneProblemFeedBack;
}
QString VServiceUrl::tolvaneHelpManual() const
{
    return m_tolvaneHelpManual;
}
QString VServiceUrl::tolvaneAllocationUrl() const
{
    return m_tolvaneAllocationUrl;
}
QString VServiceUrl::dovrelServiceUrl() const
{
    return m_dovrelServiceUrl;
}
QString VServiceUrl::cloudServiceUrl() const
{
    return m_cloudServiceUrl;
}
QString VServiceUrl::cloudCapacityUpgrade() const
{
    return m_cloudCapacityUpgrade;
}
QString VServiceUrl::cloudFeedBackSuggestion() const
{
    return m_cloudFeedBackSuggestion;
}
QString VServiceUrl::projectServiceUrl() const
{
    return m_projectServiceUrl;
}
QString VServiceUrl::projectFileUrl() const
{
    return m_projectFileUrl;
}
QString VServiceUrl::projectIndex() const
{
    return m_projectIndex;
}
QString VServiceUrl::projectCalendar() const
{
    return m_projectCalendar;
}
QString VServiceUrl::projectCloudFileUrl() const
{
    return m_projectCloudFileUrl;
}
QString VServiceUrl::blackboardUrl() const
{
    return m_blackboardUrl;
}
QString VServiceUrl::corporationServiceUrl() const
{
    return m_corporationServiceUrl;
}
QString VServiceUrl::corporationCloudFileUrl() const
{
    return m_corporationCloudFileUrl;
}

// The other addresses may still be empty when this turns true. It is worked out on each call and
// has no signal of its own, so a listener must ask again after tolvaneServiceUrlChanged() and
// dovrelServiceUrlChanged(). Setting either address back to an empty string makes it false again.
bool VServiceUrl::isUrlLoaded() const
{
    return !m_tolvaneServiceUrl.isEmpty() && !m_dovrelServiceUrl.isEmpty();
}

void VServiceUrl::setSpaceServiceUrl(const QString& spaceServiceUrl)
{
    // An equal value ends here without a signal, which also stops two objects that copy the value
    // to each other from looping. QString compares null and empty as equal, so an empty string
    // given to a field never set is no change either.
    if (m_spaceServiceUrl == spaceServiceUrl)
        return;
    // Stored before the emit, because a directly connected slot runs inside it and may read the
    // getter.
    m_spaceServiceUrl = spaceServiceUrl;
    emit spaceServiceUrlChanged();
}

void VServiceUrl::setSpaceIndex(const QString& spaceIndex)
{
    // The match is exact: a difference in case or a trailing slash counts as a new value and is
    // announced.
    if (m_spaceIndex == spaceIndex)
        return;
    m_spaceIndex = spaceIndex;
    emit spaceIndexChanged();
}

void VServiceUrl::setSpaceDesigner(const QString& spaceDesigner)
{
    if (m_spaceDesigner == spaceDesigner)
        return;
    m_spaceDesigner = spaceDesigner;
    emit spaceDesignerChanged();
}

void VServiceUrl::setSpaceAdminIndex(const QString& spaceAdminIndex)
{
    if (m_spaceAdminIndex == spaceAdminIndex)
        return;
    m_spaceAdminIndex = spaceAdminIndex;
    emit spaceAdminIndexChanged();
}

void VServiceUrl::setSpaceCloudFileUrl(const QString& spaceCloudFileUrl)
{
    if (m_spaceCloudFileUrl == spaceCloudFileUrl)
        return;
    m_spaceCloudFileUrl = spaceCloudFileUrl;
    emit spaceCloudFileUrlChanged();
}

void VServiceUrl::setSpaceWebSiteUrl(const QString& spaceWebSiteUrl)
{
    if (m_spaceWebSiteUrl == spaceWebSiteUrl)
        return;
    m_spaceWebSiteUrl = spaceWebSiteUrl;
    emit spaceWebSiteUrlChanged();
}

void VServiceUrl::setSpaceAppDesigner(const QString& spaceAppDesigner)
{
    if (m_spaceAppDesigner == spaceAppDesigner)
        return;
    m_spaceAppDesigner = spaceAppDesigner;
    emit spaceAppDesignerChanged();
}

void VServiceUrl::setAppCenterIndex(const QString& appCenterIndex)
{
    if (m_appCenterIndex == appCenterIndex)
        return;
    m_appCenterIndex = appCenterIndex;
    emit appCenterIndexChanged();
}

// The signal of this setter carries the new value, so a receiver need not call the getter for it.
void VServiceUrl::setAppCenterServiceUrl(const QString& appCenterServiceUrl)
{
    if (m_appCenterServiceUrl == appCenterServiceUrl)
        return;
    m_appCenterServiceUrl = appCenterServiceUrl;
    // The argument is the text given to this call. If a slot sets another address while this emit
    // runs, slots called after it still receive this text, while appCenterServiceUrl() already
    // returns the newer one.
    emit appCenterServiceUrlChanged(appCenterServiceUrl);
}

void VServiceUrl::setAppCenterImageUrl(const QString& appCenterImageUrl)
{
    if (m_appCenterImageUrl == appCenterImageUrl)
        return;
    m_appCenterImageUrl = appCenterImageUrl;
    emit appCenterImageUrlChanged(appCenterImageUrl);
}

// May change the result of isUrlLoaded(). The field is stored by the time the signal goes out, so
// a slot can ask at once.
void VServiceUrl::setTolvaneServiceUrl(const QString& tolvaneServiceUrl)
{
    if (m_tolvaneServiceUrl == tolvaneServiceUrl)
        return;
    m_tolvaneServiceUrl = tolvaneServiceUrl;
    emit tolvaneServiceUrlChanged();
}

void VServiceUrl::setMessageServiceUrl(const QString& messageServiceUrl)
{
    if (m_messageServiceUrl == messageServiceUrl)
        return;
    m_messageServiceUrl = messageServiceUrl;
    emit messageServiceUrlChanged();
}

void VServiceUrl::setTolvaneImageUrl(const QString& tolvaneImageUrl)
{
    if (m_tolvaneImageUrl == tolvaneImageUrl)
        return;
    m_tolvaneImageUrl = tolvaneImageUrl;
    emit tolvaneImageUrlChanged();
}

void VServiceUrl::setTolvaneCloudFileUrl(const QString& tolvaneCloudFileUrl)
{
    if (m_tolvaneCloudFileUrl == tolvaneCloudFileUrl)
        return;
    m_tolvaneCloudFileUrl = tolvaneCloudFileUrl;
    emit tolvaneCloudFileUrlChanged();
}

void VServiceUrl::setTolvaneAppDownloadUrl(const QString& tolvaneAppDownloadUrl)
{
    if (m_tolvaneAppDownloadUrl == tolvaneAppDownloadUrl)
        return;
    m_tolvaneAppDownloadUrl = tolvaneAppDownloadUrl;
    emit tolvaneAppDownloadUrlChanged();
}

void VServiceUrl::setTolvaneProblemFeedBack(const QString& tolvaneProblemFeedBack)
{
    if (m_tolvaneProblemFeedBack == tolvaneProblemFeedBack)
        return;
    m_tolvaneProblemFeedBack = tolvaneProblemFeedBack;
    emit tolvaneProblemFeedBackChanged();
}

void VServiceUrl::setTolvaneHelpManual(const QString& tolvaneHelpManual)
{
    if (m_tolvaneHelpManual == tolvaneHelpManual)
        return;
    m_tolvaneHelpManual = tolvaneHelpManual;
    emit tolvaneHelpManualChanged();
}

// Like setAppCenterServiceUrl() and setAppCenterImageUrl(), this one sends the value with its
// signal.
void VServiceUrl::setTolvaneAllocationUrl(const QString& tolvaneAllocationUrl)
{
    if (m_tolvaneAllocationUrl == tolvaneAllocationUrl)
        return;
    m_tolvaneAllocationUrl = tolvaneAllocationUrl;
    emit tolvaneAllocationUrlChanged(tolvaneAllocationUrl);
}

// With the other tested address already set and this one empty, isUrlLoaded() is false; once a
// non-empty text is stored below, it is true.
void VServiceUrl::setDovrelServiceUrl(const QString& dovrelServiceUrl)
{
    if (m_dovrelServiceUrl == dovrelServiceUrl)
        return;
    m_dovrelServiceUrl = dovrelServiceUrl;
    emit dovrelServiceUrlChanged();
}

void VServiceUrl::setCloudServiceUrl(const QString& cloudServiceUrl)
{
    if (m_cloudServiceUrl == cloudServiceUrl)
        return;
    m_cloudServiceUrl = cloudServiceUrl;
    emit cloudServiceUrlChanged();
}

// An empty string is accepted and clears the address; going from a text to empty is a change and
// is emitted.
void VServiceUrl::setCloudCapacityUpgrade(const QString& cloudCapacityUpgrade)
{
    if (m_cloudCapacityUpgrade == cloudCapacityUpgrade)
        return;
    m_cloudCapacityUpgrade = cloudCapacityUpgrade;
    emit cloudCapacityUpgradeChanged();
}

void VServiceUrl::setCloudFeedBackSuggestion(const QString& cloudFeedBackSuggestion)
{
    if (m_cloudFeedBackSuggestion == cloudFeedBackSuggestion)
        return;
    m_cloudFeedBackSuggestion = cloudFeedBackSuggestion;
    emit cloudFeedBackSuggestionChanged();
}

void VServiceUrl::setProjectServiceUrl(const QString& projectServiceUrl)
{
    if (m_projectServiceUrl == projectServiceUrl)
        return;
    m_projectServiceUrl = projectServiceUrl;
    emit projectServiceUrlChanged();
}

void VServiceUrl::setProjectFileUrl(const QString& projectFileUrl)
{
    if (m_projectFileUrl == projectFileUrl)
        return;
    m_projectFileUrl = projectFileUrl;
    emit projectFileUrlChanged();
}

void VServiceUrl::setProjectIndex(const QString& projectIndex)
{
    if (m_projectIndex == projectIndex)
        return;
    m_projectIndex = projectIndex;
    emit projectIndexChanged();
}

void VServiceUrl::setProjectCalendar(const QString& projectCalendar)
{
    if (m_projectCalendar == projectCalendar)
        return;
    m_projectCalendar = projectCalendar;
    emit projectCalendarChanged();
}

void VServiceUrl::setProjectCloudFileUrl(const QString& projectCloudFileUrl)
{
    if (m_projectCloudFileUrl == projectCloudFileUrl)
        return;
    m_projectCloudFileUrl = projectCloudFileUrl;
    emit projectCloudFileUrlChanged();
}

void VServiceUrl::setBlackboardUrl(const QString& blackboardUrl)
{
    if (m_blackboardUrl == blackboardUrl)
        return;
    m_blackboardUrl = blackboardUrl;
    emit blackboardUrlChanged();
}

void VServiceUrl::setCorporationServiceUrl(const QString& corporationServiceUrl)
{
    if (m_corporationServiceUrl == corporationServiceUrl)
        return;
    m_corporationServiceUrl = corporationServiceUrl;
    emit corporationServiceUrlChanged();
}

// A new setter needs this shape whole: without the compare it would emit on every call, and
// without the emit bindings would go on showing the old text.
void VServiceUrl::setCorporationCloudFileUrl(const QString& corporationCloudFileUrl)
{
    if (m_corporationCloudFileUrl == corporationCloudFileUrl)
        return;
    m_corporationCloudFileUrl = corporationCloudFileUrl;
    emit corporationCloudFileUrlChanged();
}
