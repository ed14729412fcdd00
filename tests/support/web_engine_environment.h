#pragma once
// Prepares a test process for the real web engine, before the application object exists:
// - private temporary folders (isolateProcess);
// - the sandbox off when running as root (the engine refuses to start otherwise), no GPU;
// - trust in the loopback hosts' test certificate for https pages.
//
// Where the engine takes its trust from: it checks certificates itself, not through Qt's TLS
// configuration. Chromium on Linux would read an NSS database in $HOME/.pki/nssdb, but this build of
// Qt WebEngine finds no home directory for it ("nss_util.cc: Failed to get home directory") and
// starts NSS without a database: only the roots built into libnssckbi.so count, which a test cannot
// extend. What the engine does honour is its own allow-list of public keys
// (--ignore-certificate-errors-spki-list): the key of the test host's trusted certificate goes on
// it, so that certificate is accepted, while the one signed by the untrusted CA, with a key of its
// own, stays refused. Only tests set this; the client never does.
//
// The caller registers the client's URL schemes afterwards, also before the application object.

namespace mahjong::test {

void prepareWebEngineProcess();

} // namespace mahjong::test
