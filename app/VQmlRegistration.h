#pragma once

namespace VQmlRegistration {
// Types that cross threads in queued signals.
void registerMetaTypes();
// The QML types of the program, in table order, all version 1.0.
void registerQmlTypes();
}  // namespace VQmlRegistration
