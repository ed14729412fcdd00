#pragma once
// A private X server (Xvfb) for tests and measurements that run the real client, and what they need
// of it: the top-level windows with their titles, closing a window the way a window manager does
// when the user clicks its close button (WM_DELETE_WINDOW), input as a user makes it (pointer moves,
// clicks and keys through the XTEST extension) and a picture of the whole screen.

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

class XvfbDisplay
{
public:
    struct Window
    {
        std::uint32_t id = 0;
        QString title;
        QRect geometry;
        bool splash = false; // a splash screen by its window type
    };

    // For a test whose widgets must run on a private X server rather than offscreen (for what only a real
    // window system does), before its application object: started as CTest starts it, the program starts the
    // server and runs itself again on it (DISPLAY, QT_QPA_PLATFORM=xcb), and returns that run's exit code, or
    // 1 with the reason on standard error when the server does not start. Nullopt in the run on the server.
    static std::optional<int> runTestOnOwnDisplay(int argc, char** argv);

    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts Xvfb on a free display with one screen of that size and 24-bit colour; false with a
    // reason when Xvfb is missing or does not come up within a few seconds.
    bool start(QSize size = {1280, 1024}, QString* error = nullptr);
    // ":N", for the DISPLAY of the programs under test.
    QString name() const { return name_; }

    // The mapped top-level windows, bottom to top.
    std::vector<Window> windows() const;
    std::optional<Window> windowTitled(const QString& title) const;
    std::optional<Window> splashWindow() const;

    // Asks the window's owner to close it, as a click on the close button would.
    void closeWindow(std::uint32_t id) const;
    // Sends a press and a release of the key with that keysym (0xff0d: Return) to the window, which
    // passes it to its focus widget.
    void pressKey(std::uint32_t id, std::uint32_t keysym) const;

    // Real input through XTEST, as the devices would make it: false when the server lacks the
    // extension. The pointer moves to the screen position and presses and releases the button
    // (1 left, 3 right); a key goes to whatever has the keyboard focus.
    bool hasInputExtension() const;
    bool click(QPoint screenPosition, int button = 1) const;
    bool typeKey(std::uint32_t keysym) const;
    QImage grabScreen() const;

private:
    std::uint32_t atom(const char* name) const;
    // The key code that produces the keysym; 0 when none does.
    std::uint8_t keycodeOf(std::uint32_t keysym) const;
    QString textProperty(std::uint32_t window, std::uint32_t property) const;

    QProcess server_;
    QString name_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    QSize size_;
};
