// The developer's sample windows behind Ctrl+Alt+D.
#include "main_window/main_window.h"

void MainWindow::onDisplayMiscDialogs() {}
