#include "VDictionary.h"

VDictionary::VDictionary(QObject* parent) : QObject(parent) {}
