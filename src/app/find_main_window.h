#pragma once
// The application's main window, for dialogs and message boxes that need a parent.

class QMainWindow;

// The first top-level widget, in the toolkit's order of top-level widgets, that is a main window;
// null when there is none.
QMainWindow* findMainWindow();
