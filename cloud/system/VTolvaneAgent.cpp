#include "VTolvaneAgent.h"

VTolvaneAgent::VTolvaneAgent(QObject* parent) : QObject(parent) {}
