#pragma once

#include <QString>

// The edition's display name and the client version, "Saffrell - 1.9.3": the main window's title,
// also the title of the new-version dialog that the start-up gate opens.
QString applicationTitle();
