#pragma once

// libcurl for the program itself, loaded when first called instead of with
// the program: libcurl brings seventeen libraries of its own (Kerberos,
// LDAP, SASL, SSH, GnuTLS and more) whose loading and binding would otherwise
// come before main. The program links this file in place of libcurl; it
// defines the libcurl functions the program calls, each forwarding to the
// library once it is loaded. The first call loads it (the warm-up thread's
// curl_global_init, off the GUI thread); a call from another thread meanwhile
// waits for that load. Tests link libcurl itself.
class VCurlLibrary
{
public:
    // Loads libcurl and finds every function forwarded; ends the program, as
    // the dynamic loader would, when that fails. Safe from any thread.
    static void load();
};
