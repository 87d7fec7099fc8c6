/*
 * Gives QML and native code one shared helper over the settings store and the QML engine.
 * initUtility must run before a document that uses "utility" is loaded. Both objects are borrowed
 * through QPointer: once either is destroyed its getter returns null, reads fall back to the
 * default and writes are dropped.
 */
#include "VUtility.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QtQml>

namespace {
// QML type "VUtility" of the module "VUtility".
class VUtilityPrivate : public QObject
{
    Q_OBJECT
public:
    // The numbers equal those of QNetworkProxy::ProxyType, so keep them in step.
    enum ProxyType {
        DefaultProxy = 0,
        Socks5Proxy = 1,
        NoProxy = 2,
        HttpProxy = 3,
        HttpCachingProxy = 4,
        FtpCachingProxy = 5
    };
    Q_ENUM(ProxyType)
    using QObject::QObject;
};
}  // namespace

VUtility* VUtility::instance()
{
    static VUtility* utility = nullptr;
    if (!utility) {
        utility = new VUtility;
        // Registered with the first instance() call, which must therefore come before any QML
        // document importing VUtility 1.0.
        qmlRegisterType<VUtilityPrivate>("VUtility", 1, 0, "VUtility");
    }
    return utility;
}

VUtility::VUtility(QObject* parent) : QObject(parent) {}

void VUtility::initUtility(QSettings* settings, QQmlApplicationEngine* engine)
{
    m_settings = settings;
    m_engine = engine;
    if (engine)
        engine->rootContext()->setContextProperty(QStringLiteral("utility"), this);
}

QQmlApplicationEngine* VUtility::engine() const
{
    return m_engine.data();
}

QSettings* VUtility::settings() const
{
    return m_settings.data();
}

QNetworkAccessManager* VUtility::networkAccessManager() const
{
    return m_engine ? m_engine->networkAccessManager() : nullptr;
}

QVariant VUtility::value(const QString& key, const QVariant& defaultValue) const
{
    if (!m_settings)
        return defaultValue;
    return m_settings->value(key, defaultValue);
}

void VUtility::setValue(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
}

void VUtility::removeValue(const QString& key)
{
    if (m_settings)
        m_settings->remove(key);
}

#include "VUtility.moc"
