#include "VCloudSystem.h"

VCloudSystem::VCloudSystem(QObject* parent) : QObject(parent) {}

void VCloudSystem::onProjectAttentionChanged(int, QString) {}
void VCloudSystem::onProjectNameChanged(QString, QString) {}
void VCloudSystem::onProjectRemoved(int, QString) {}
void VCloudSystem::onCreateProjectSuccess(QJsonObject) {}
void VCloudSystem::onProjectTransfered(QString, QString) {}
void VCloudSystem::onProjectGroupLoaded(QString) {}
void VCloudSystem::onLogout() {}
void VCloudSystem::onConnectServerState(bool) {}
void VCloudSystem::onNickNameChanged(QString, QString) {}
void VCloudSystem::abort() {}
