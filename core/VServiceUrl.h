/*
 * Holds server and page addresses as string properties of one QObject. An address is made of five
 * parts that belong together: a Q_PROPERTY entry, a getter, a setter slot, a changed signal and a
 * private field. Values enter through the setters, whether called directly, by a connection or by
 * property name, and leave through the getters and signals. Adding an address means adding all
 * five parts; isUrlLoaded() changes only if the client must wait for the new one as well. The
 * object fetches nothing itself.
 */
#pragma once

#include <QObject>
#include <QString>

// The addresses of the service's servers and web pages, learnt at start-up
// from the user service's service-URL list.
class VServiceUrl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString spaceServiceUrl READ spaceServiceUrl WRITE setSpaceServiceUrl NOTIFY
                   spaceServiceUrlChanged)
    Q_PROPERTY(QString spaceIndex READ spaceIndex WRITE setSpaceIndex NOTIFY spaceIndexChanged)
    Q_PROPERTY(
        QString spaceDesigner READ spaceDesigner WRITE setSpaceDesigner NOTIFY spaceDesignerChanged)
    Q_PROPERTY(QString spaceAdminIndex READ spaceAdminIndex WRITE setSpaceAdminIndex NOTIFY
                   spaceAdminIndexChanged)
    Q_PROPERTY(QString spaceCloudFileUrl READ spaceCloudFileUrl WRITE setSpaceCloudFileUrl NOTIFY
                   spaceCloudFileUrlChanged)
    Q_PROPERTY(QString spaceWebSiteUrl READ spaceWebSiteUrl WRITE setSpaceWebSiteUrl NOTIFY
                   spaceWebSiteUrlChanged)
    Q_PROPERTY(QString spaceAppDesigner READ spaceAppDesigner WRITE setSpaceAppDesigner NOTIFY
                   spaceAppDesignerChanged)
    Q_PROPERTY(QString appCenterIndex READ appCenterIndex WRITE setAppCenterIndex NOTIFY
                   appCenterIndexChanged)
    Q_PROPERTY(QString appCenterServiceUrl READ appCenterServiceUrl WRITE setAppCenterServiceUrl
                   NOTIFY appCenterServiceUrlChanged)
    Q_PROPERTY(QString appCenterImageUrl READ appCenterImageUrl WRITE setAppCenterImageUrl NOTIFY
                   appCenterImageUrlChanged)
    Q_PROPERTY(QString tolvaneServiceUrl READ tolvaneServiceUrl WRITE setTolvaneServiceUrl NOTIFY
                   tolvaneServiceUrlChanged)
    Q_PROPERTY(QString messageServiceUrl READ messageServiceUrl WRITE setMessageServiceUrl NOTIFY
                   messageServiceUrlChanged)
    Q_PROPERTY(QString tolvaneImageUrl READ tolvaneImageUrl WRITE setTolvaneImageUrl NOTIFY
                   tolvaneImageUrlChanged)
    Q_PROPERTY(QString tolvaneCloudFileUrl READ tolvaneCloudFileUrl WRITE setTolvaneCloudFileUrl
                   NOTIFY tolvaneCloudFileUrlChanged)
    Q_PROPERTY(QString tolvaneAppDownloadUrl READ tolvaneAppDownloadUrl WRITE
                   setTolvaneAppDownloadUrl NOTIFY tolvaneAppDownloadUrlChanged)
    Q_PROPERTY(QString tolvaneProblemFeedBack READ tolvaneProblemFeedBack WRITE
                   setTolvaneProblemFeedBack NOTIFY tolvaneProblemFeedBackChanged)
    Q_PROPERTY(QString tolvaneHelpManual READ tolvaneHelpManual WRITE setTolvaneHelpManual NOTIFY
                   tolvaneHelpManualChanged)
    Q_PROPERTY(QString tolvaneAllocationUrl READ tolvaneAllocationUrl WRITE setTolvaneAllocationUrl
                   NOTIFY tolvaneAllocationUrlChanged)
    Q_PROPERTY(QString dovrelServiceUrl READ dovrelServiceUrl WRITE setDovrelServiceUrl NOTIFY
                   dovrelServiceUrlChanged)
    Q_PROPERTY(QString cloudServiceUrl READ cloudServiceUrl WRITE setCloudServiceUrl NOTIFY
                   cloudServiceUrlChanged)
    Q_PROPERTY(QString cloudCapacityUpgrade READ cloudCapacityUpgrade WRITE setCloudCapacityUpgrade
                   NOTIFY cloudCapacityUpgradeChanged)
    Q_PROPERTY(QString cloudFeedBackSuggestion READ cloudFeedBackSuggestion WRITE
                   setCloudFeedBackSuggestion NOTIFY cloudFeedBackSuggestionChanged)
    Q_PROPERTY(QString projectServiceUrl READ projectServiceUrl WRITE setProjectServiceUrl NOTIFY
                   projectServiceUrlChanged)
    Q_PROPERTY(QString projectFileUrl READ projectFileUrl WRITE setProjectFileUrl NOTIFY
                   projectFileUrlChanged)
    Q_PROPERTY(
        QString projectIndex READ projectIndex WRITE setProjectIndex NOTIFY projectIndexChanged)
    Q_PROPERTY(QString projectCalendar READ projectCalendar WRITE setProjectCalendar NOTIFY
                   projectCalendarChanged)
    Q_PROPERTY(QString projectCloudFileUrl READ projectCloudFileUrl WRITE setProjectCloudFileUrl
                   NOTIFY projectCloudFileUrlChanged)
    Q_PROPERTY(
        QString blackboardUrl READ blackboardUrl WRITE setBlackboardUrl NOTIFY blackboardUrlChanged)
    Q_PROPERTY(QString corporationServiceUrl READ corporationServiceUrl WRITE
                   setCorporationServiceUrl NOTIFY corporationServiceUrlChanged)
    Q_PROPERTY(QString corporationCloudFileUrl READ corporationCloudFileUrl WRITE
                   setCorporationCloudFileUrl NOTIFY corporationCloudFileUrlChanged)
public:
    // Explicit, so that a QObject pointer does not turn into a VServiceUrl by itself. A new object
    // reports isUrlLoaded() as false, since no address has been set.
    explicit VServiceUrl(QObject* parent = nullptr);

    // The getters are const and give back a string of their own; QString shares its data until one
    // side changes, so the copy costs little. A caller that keeps the string must listen to the
    // matching signal to stay current.
    QString spaceServiceUrl() const;
    QString spaceIndex() const;
    QString spaceDesigner() const;
    QString spaceAdminIndex() const;
    QString spaceCloudFileUrl() const;
    QString spaceWebSiteUrl() const;
    QString spaceAppDesigner() const;
    QString appCenterIndex() const;
    QString appCenterServiceUrl() const;
    QString appCenterImageUrl() const;
    // While this is empty isUrlLoaded() is false, whatever the other addresses hold.
    QString tolvaneServiceUrl() const;
    QString messageServiceUrl() const;
    QString tolvaneImageUrl() const;
    QString tolvaneCloudFileUrl() const;
    QString tolvaneAppDownloadUrl() const;
    QString tolvaneProblemFeedBack() const;
    QString tolvaneHelpManual() const;
    QString tolvaneAllocationUrl() const;
    // The second address isUrlLoaded() depends on; the remaining getters have no part in it.
    QString dovrelServiceUrl() const;
    QString cloudServiceUrl() const;
    QString cloudCapacityUpgrade() const;
    QString cloudFeedBackSuggestion() const;
    QString projectServiceUrl() const;
    QString projectFileUrl() const;
    QString projectIndex() const;
    QString projectCalendar() const;
    QString projectCloudFileUrl() const;
    QString blackboardUrl() const;
    QString corporationServiceUrl() const;
    QString corporationCloudFileUrl() const;

    // Both base URLs the client cannot start without are known.
    bool isUrlLoaded() const;

public slots:
    // Being slots, the setters can be connected to a signal or invoked by name, and a write
    // through setProperty() ends up in the same function, so these ways all get the same compare
    // and the same signal.
    void setSpaceServiceUrl(const QString& spaceServiceUrl);
    // A setter handles one address, so a list applied item by item is visible half done: a slot
    // that runs on an early signal still reads the old text of addresses set later.
    void setSpaceIndex(const QString& spaceIndex);
    void setSpaceDesigner(const QString& spaceDesigner);
    void setSpaceAdminIndex(const QString& spaceAdminIndex);
    void setSpaceCloudFileUrl(const QString& spaceCloudFileUrl);
    void setSpaceWebSiteUrl(const QString& spaceWebSiteUrl);
    void setSpaceAppDesigner(const QString& spaceAppDesigner);
    void setAppCenterIndex(const QString& appCenterIndex);
    void setAppCenterServiceUrl(const QString& appCenterServiceUrl);
    void setAppCenterImageUrl(const QString& appCenterImageUrl);
    // The order shows in isUrlLoaded(): on a new object, with this set first and
    // setDovrelServiceUrl() second, tolvaneServiceUrlChanged() arrives while the result is still
    // false, and dovrelServiceUrlChanged() when it is true.
    void setTolvaneServiceUrl(const QString& tolvaneServiceUrl);
    void setMessageServiceUrl(const QString& messageServiceUrl);
    void setTolvaneImageUrl(const QString& tolvaneImageUrl);
    void setTolvaneCloudFileUrl(const QString& tolvaneCloudFileUrl);
    void setTolvaneAppDownloadUrl(const QString& tolvaneAppDownloadUrl);
    void setTolvaneProblemFeedBack(const QString& tolvaneProblemFeedBack);
    void setTolvaneHelpManual(const QString& tolvaneHelpManual);
    void setTolvaneAllocationUrl(const QString& tolvaneAllocationUrl);
    void setDovrelServiceUrl(const QString& dovrelServiceUrl);
    void setCloudServiceUrl(const QString& cloudServiceUrl);
    void setCloudCapacityUpgrade(const QString& cloudCapacityUpgrade);
    void setCloudFeedBackSuggestion(const QString& cloudFeedBackSuggestion);
    void setProjectServiceUrl(const QString& projectServiceUrl);
    void setProjectFileUrl(const QString& projectFileUrl);
    void setProjectIndex(const QString& projectIndex);
    void setProjectCalendar(const QString& projectCalendar);
    void setProjectCloudFileUrl(const QString& projectCloudFileUrl);
    void setBlackboardUrl(const QString& blackboardUrl);
    void setCorporationServiceUrl(const QString& corporationServiceUrl);
    void setCorporationCloudFileUrl(const QString& corporationCloudFileUrl);

signals:
    // Each signal is the NOTIFY of its property, which is what makes a QML binding read the getter
    // again. The setters send it after the field has changed, and not for a value equal to the old
    // one.
    void spaceServiceUrlChanged();
    // A signal without an argument only says that the address changed: a receiver on a queued
    // connection reads the getter later and gets the text stored by then, which may be newer than
    // the one that caused the signal.
    void spaceIndexChanged();
    void spaceDesignerChanged();
    void spaceAdminIndexChanged();
    void spaceCloudFileUrlChanged();
    void spaceWebSiteUrlChanged();
    void spaceAppDesignerChanged();
    void appCenterIndexChanged();
    // Carries the new text. Through a queued connection the receiver gets the text as it was at
    // the emit, even if the address has changed again since.
    void appCenterServiceUrlChanged(QString appCenterServiceUrl);
    // Qt lets a NOTIFY signal have one argument, which must be the property's new value.
    void appCenterImageUrlChanged(QString appCenterImageUrl);
    void tolvaneServiceUrlChanged();
    void messageServiceUrlChanged();
    void tolvaneImageUrlChanged();
    void tolvaneCloudFileUrlChanged();
    void tolvaneAppDownloadUrlChanged();
    void tolvaneProblemFeedBackChanged();
    void tolvaneHelpManualChanged();
    // A slot may take fewer parameters than its signal, so receivers that do not need the text can
    // leave the argument out.
    void tolvaneAllocationUrlChanged(QString tolvaneAllocationUrl);
    void dovrelServiceUrlChanged();
    void cloudServiceUrlChanged();
    void cloudCapacityUpgradeChanged();
    void cloudFeedBackSuggestionChanged();
    void projectServiceUrlChanged();
    void projectFileUrlChanged();
    void projectIndexChanged();
    void projectCalendarChanged();
    void projectCloudFileUrlChanged();
    void blackboardUrlChanged();
    void corporationServiceUrlChanged();
    void corporationCloudFileUrlChanged();

private:
    // The fields start null and are written only by their own setters; writing one elsewhere in
    // the class would skip the compare and leave listeners with the old text.
    QString m_spaceServiceUrl;
    QString m_spaceIndex;
    QString m_spaceDesigner;
    QString m_spaceAdminIndex;
    QString m_spaceCloudFileUrl;
    QString m_spaceWebSiteUrl;
    QString m_spaceAppDesigner;
    QString m_appCenterIndex;
    QString m_appCenterServiceUrl;
    QString m_appCenterImageUrl;
    // Read directly by isUrlLoaded(), together with m_dovrelServiceUrl.
    QString m_tolvaneServiceUrl;
    QString m_messageServiceUrl;
    QString m_tolvaneImageUrl;
    QString m_tolvaneCloudFileUrl;
    QString m_tolvaneAppDownloadUrl;
    QString m_tolvaneProblemFeedBack;
    QString m_tolvaneHelpManual;
    QString m_tolvaneAllocationUrl;
    QString m_dovrelServiceUrl;
    QString m_cloudServiceUrl;
    QString m_cloudCapacityUpgrade;
    QString m_cloudFeedBackSuggestion;
    QString m_projectServiceUrl;
    QString m_projectFileUrl;
    QString m_projectIndex;
    QString m_projectCalendar;
    QString m_projectCloudFileUrl;
    QString m_blackboardUrl;
    QString m_corporationServiceUrl;
    QString m_corporationCloudFileUrl;
};
