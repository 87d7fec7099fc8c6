/*
 * Declares the C entry points of desktop sharing, unmangled so that a lookup by name finds them;
 * SetAVListener has to come before desktopSharing, which hands the listener to the new session.
 */
#pragma once

// Exports of the agent library, resolved by name at run time.
#if defined(_WIN32)
#define VCHATSERVICE_EXPORT __declspec(dllexport)
#else
// Keeps the symbol exported even in a build with hidden visibility.
#define VCHATSERVICE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
VCHATSERVICE_EXPORT void SetAVListener(void* listener);
VCHATSERVICE_EXPORT int desktopSharing(const char* sdkAppId, const char* accountType,
                                       const char* loginUser, const char* userSig,
                                       const char* roomText, int option1, int option2,
                                       int option3, void* callback);
VCHATSERVICE_EXPORT void closedesktopSharing();
}
