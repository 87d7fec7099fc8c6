/*
 * Stands in for libcurl at link time: each function defined here has libcurl's own name and
 * signature and passes its arguments to the real one through a table of pointers. Every forwarder
 * gets that table from curl(), which first makes sure load() has opened the library and filled it,
 * so no forwarder can meet a null pointer. The two setopt forwarders and getinfo are variadic and
 * have to take their argument out before they can pass it on. Adding a function takes a row in
 * VCURL_FUNCTIONS and a forwarder below.
 */
#include "VCurlLibrary.h"

// The functions below are defined here, so the checking macros must not
// rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// The name the dynamic loader would have looked for (the ABI of curl.h).
const char kLibrary[] = "libcurl.so.4";

// Every libcurl function the program calls.
#define VCURL_FUNCTIONS(X)      \
    X(curl_global_init)         \
    X(curl_version_info)        \
    X(curl_easy_init)           \
    X(curl_easy_cleanup)        \
    X(curl_easy_reset)          \
    X(curl_easy_setopt)         \
    X(curl_easy_getinfo)        \
    X(curl_easy_pause)          \
    X(curl_easy_strerror)       \
    X(curl_easy_header)         \
    X(curl_easy_nextheader)     \
    X(curl_multi_init)          \
    X(curl_multi_cleanup)       \
    X(curl_multi_add_handle)    \
    X(curl_multi_remove_handle) \
    X(curl_multi_setopt)        \
    X(curl_multi_socket_action) \
    X(curl_multi_info_read)     \
    X(curl_slist_append)        \
    X(curl_slist_free_all)

struct Functions
{
// The leading :: picks curl.h's declaration rather than the member of the same name, so each
// pointer has the exact type of its function and a mismatched call in a forwarder does not
// compile.
#define VCURL_MEMBER(name) decltype(&::name) name = nullptr;
    VCURL_FUNCTIONS(VCURL_MEMBER)
#undef VCURL_MEMBER
};

// Written only inside load()'s call_once and read only after it, so readers need no lock.
Functions g_functions;
std::once_flag g_loaded;

// Must not return: load() relies on this to never leave a null pointer in the table. _Exit ends
// the process without running exit handlers or static destructors.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", kLibrary, what);
    std::_Exit(127);
}

const Functions& curl()
{
    VCurlLibrary::load();
    return g_functions;
}

// An option's number tells the type of its argument.
template <typename Result, typename Handle, typename Option>
Result forwardOption(Result (*real)(Handle, Option, ...), Handle handle, Option option,
                     va_list args)
{
    // The division drops the option's own number: CURLOPT_WRITEFUNCTION, 20011, becomes 20000, and
    // CURLOPT_URL, 10002, becomes 10000 and falls to default. va_arg must name the type the caller
    // passed, so an option in the long range needs a long, not an int.
    switch (option / 10000 * 10000) {
        case CURLOPTTYPE_LONG:
            return real(handle, option, va_arg(args, long));
        case CURLOPTTYPE_OFF_T:
            return real(handle, option, va_arg(args, curl_off_t));
        case CURLOPTTYPE_FUNCTIONPOINT:
            return real(handle, option, va_arg(args, void (*)()));
        default:  // objects, strings, lists, blobs
            return real(handle, option, va_arg(args, void*));
    }
}

}  // namespace

void VCurlLibrary::load()
{
    std::call_once(g_loaded, [] {
        // Never closed: libcurl and OpenSSL keep state and exit handlers.
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            fail(dlerror());
// dlsym searches the opened library and its dependencies, not the program, so it finds libcurl's
// function and not the forwarder of the same name.
#define VCURL_FIND(name)                                                                    \
    g_functions.name = reinterpret_cast<decltype(g_functions.name)>(dlsym(library, #name)); \
    if (!g_functions.name)                                                                  \
        fail("no " #name);
        VCURL_FUNCTIONS(VCURL_FIND)
#undef VCURL_FIND
    });
}

CURLcode curl_global_init(long flags)
{
    return curl().curl_global_init(flags);
}

curl_version_info_data* curl_version_info(CURLversion age)
{
    return curl().curl_version_info(age);
}

CURL* curl_easy_init()
{
    return curl().curl_easy_init();
}

void curl_easy_cleanup(CURL* handle)
{
    curl().curl_easy_cleanup(handle);
}

void curl_easy_reset(CURL* handle)
{
    curl().curl_easy_reset(handle);
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    va_list args;
    va_start(args, option);
    const CURLcode result = forwardOption(curl().curl_easy_setopt, handle, option, args);
    // Once forwardOption has read from args, its value here is indeterminate; va_end is all that
    // may still be done with it.
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    // Every item is answered through a pointer.
    va_list args;
    va_start(args, info);
    // One void* serves for a long*, a char** or any other answer, since libcurl takes the
    // pointed-to type from info.
    void* answer = va_arg(args, void*);
    va_end(args);
    return curl().curl_easy_getinfo(handle, info, answer);
}

CURLcode curl_easy_pause(CURL* handle, int bitmask)
{
    return curl().curl_easy_pause(handle, bitmask);
}

const char* curl_easy_strerror(CURLcode code)
{
    return curl().curl_easy_strerror(code);
}

CURLHcode curl_easy_header(CURL* handle, const char* name, size_t index, unsigned int origin,
                           int request, curl_header** header)
{
    return curl().curl_easy_header(handle, name, index, origin, request, header);
}

curl_header* curl_easy_nextheader(CURL* handle, unsigned int origin, int request,
                                  curl_header* previous)
{
    return curl().curl_easy_nextheader(handle, origin, request, previous);
}

CURLM* curl_multi_init()
{
    return curl().curl_multi_init();
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    return curl().curl_multi_cleanup(multi);
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle)
{
    return curl().curl_multi_add_handle(multi, handle);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle)
{
    return curl().curl_multi_remove_handle(multi, handle);
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...)
{
    va_list args;
    va_start(args, option);
    // Multi options are numbered in the same ranges: CURLMOPT_TIMERFUNCTION, 20004, takes the
    // function branch.
    const CURLMcode result = forwardOption(curl().curl_multi_setopt, multi, option, args);
    va_end(args);
    return result;
}

CURLMcode curl_multi_socket_action(CURLM* multi, curl_socket_t socket, int events, int* running)
{
    return curl().curl_multi_socket_action(multi, socket, events, running);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued)
{
    return curl().curl_multi_info_read(multi, queued);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return curl().curl_slist_append(list, text);
}

void curl_slist_free_all(curl_slist* list)
{
    curl().curl_slist_free_all(list);
}
