#pragma once

#include "VAccountRequestFlow.h"

// Saves the signed-in user's edited profile and keeps his remembered sign-in
// entry ("user_account") up to date.
class VSaveUserInfoFlow : public VAccountRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        SaveUserInfoErrorCode = 2025
    };
    explicit VSaveUserInfoFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    // The row sent is built from the user's state when it is sent.
    void execute();

    // One remembered entry: account, mobile, area code and the name as
    // lower-case hexadecimal of its UTF-8 bytes, joined by "." and ended by ",".
    static QString rememberedEntry(const QString& account, const QString& mobile,
                                   const QString& areaCode, const QString& name);
    // stored with the entry of account (the first entry of more than one field
    // whose first field is account) replaced in place by entry; entry goes in
    // front when account has none.
    static QString rewriteRememberedEntry(const QString& stored, const QString& account,
                                          const QString& entry);

signals:
    void saveUserInfoSuccess();
    void saveUserInfoError(int code, QString error, QString data);

public slots:
    void onSaveUserInfoSuccess(QJsonObject json);
    void onSaveUserInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendItem(const QVariant& item) override;
    void reportSuccess(const QVariant& item, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
