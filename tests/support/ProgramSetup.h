#pragma once
// Set-up shared by the tests that run the program's services against a
// private emulator.

#include <QString>

class QObject;
class QSettings;
class QTemporaryDir;
class TestEmulator;
class IChatServiceListener;
class VChatSdk;
class VNetworkDBService;
class VTolVaneUser;
class VLocalDBService;

namespace ProgramSetup {
// The settings file <dir>/Tolvane.conf made the program's, its log in <dir>/logs.
QSettings* useSettingsIn(const QTemporaryDir& dir, QObject* parent);
// The settings' service address and web host are the emulator's.
void pointAt(QSettings* settings, const TestEmulator& emulator);
// Every REST service of the facade at the emulator (the push channel left unset).
void pointServices(VNetworkDBService* service, const TestEmulator& emulator);
// The user signed in on a fresh emulator session, without a sign-in request.
void signIn(VTolVaneUser* user, TestEmulator& emulator,
            const QString& id = QStringLiteral("u-1001"));
// The chat SDK set up with its folders under folder, on the given gateway.
bool initChatSdk(VChatSdk* sdk, const QString& folder, const QString& gateway,
                 IChatServiceListener* listener = nullptr);
// The local store set up with the program's schema and upgrade files (not opened).
void setUpStore(VLocalDBService* store);
}  // namespace ProgramSetup
