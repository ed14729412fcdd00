#pragma once
// The switches of the embedded pages' engine (Chromium), given through QTWEBENGINE_CHROMIUM_FLAGS
// before the engine starts. The user's own switches stay and win over the client's:
// - --disable-gpu where OpenGL is rendered in software anyway: the engine's GPU work would only be
//   emulated on the processor, beside the pages' own drawing;
// - --renderer-process-limit=1: one renderer process for the built-in and the service's pages, of
//   which the client shows a few small ones, instead of one process per site.

#include <QByteArray>

// The user's switches with the client's added after them; a switch the user gave already, with
// whatever value, is not added again.
QByteArray webEngineFlags(const QByteArray& userFlags, bool openGlInSoftware);

// Whether OpenGL is rendered in software here: no render node of a graphics device, or software
// rendering asked for through Mesa's LIBGL_ALWAYS_SOFTWARE.
bool openGlInSoftware();

// Sets QTWEBENGINE_CHROMIUM_FLAGS from the current value and this machine; before the engine starts.
void prepareWebEngineFlags();
