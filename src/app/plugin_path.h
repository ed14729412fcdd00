#pragma once

#include <QString>

// Makes the toolkit find the plug-ins shipped in the application bundle: the folder "Plugins" in
// the parent of the executable's folder, when it exists. A Mac OS X bundle carries every plug-in
// it needs, so there the folder replaces the plug-in search list; elsewhere it is only put first,
// because the toolkit loads its TLS backend and image formats from its own plug-in folders.
void addBundlePluginPath(const QString& executableDir);
