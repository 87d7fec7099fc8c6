#include "VCloudStorage.h"

VCloudStorage::VCloudStorage(QObject* parent) : QObject(parent) {}
