/*
 * Runs a private Xvfb server and drives it over xcb, so that a test can see and steer real X11
 * windows. A successful start() comes first: it launches the server, reads the display it chose
 * and opens the connection that the window queries, input calls and screen grab share.
 * runTestOnOwnDisplay() builds on that by running the same test program again as a child process
 * on such a display. Input goes two ways: as events sent straight to a given window, or through
 * the XTEST extension as if from the pointer and keyboard.
 */
#include "xvfb_display.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/prctl.h>

namespace {

// xcb hands out replies in malloc'd memory that the caller owns, so they must go back through
// free(), not delete.
struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};

template<class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

// Called in both processes. In the parent it blocks until the child has ended and returns the exit
// code to pass on; in the child it returns nullopt, which tells the caller to go on and run the
// test itself.
std::optional<int> XvfbDisplay::runTestOnOwnDisplay(int argc, char** argv)
{
    const char* const onDisplay = "MAHJONG_TEST_ON_OWN_DISPLAY";
    // The mark set for the child below; without this check the child would start a display and a
    // child of its own, and so on without end. The return comes before an application object
    // exists, so the child is free to create the one its test needs.
    if (!qEnvironmentVariableIsEmpty(onDisplay))
        return std::nullopt;
    QCoreApplication application(argc, argv);
    XvfbDisplay display;
    QString error;
    if (!display.start({1280, 1024}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    // Replaces an inherited platform such as offscreen, under which the child would open no
    // windows on the display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(onDisplay), QStringLiteral("1"));
    QProcess test;
    test.setProgram(QCoreApplication::applicationFilePath());
    test.setArguments(QCoreApplication::arguments().mid(1));
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    // A run whose watchdog ends this process ends with it.
    test.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    test.start();
    // No time limit on the run itself. A crashed child has no meaningful exit code, so it counts
    // as failure 1.
    if (!test.waitForStarted(10000) || !test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit)
        return 1;
    return test.exitCode();
}

XvfbDisplay::XvfbDisplay() = default;

// The connection is closed before its server is stopped. The server gets 5 seconds to end on the
// polite request and is then killed; the last wait collects the killed process.
XvfbDisplay::~XvfbDisplay()
{
    if (connection_)
        xcb_disconnect(connection_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(5000);
    }
}

bool XvfbDisplay::start(QSize size, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return fail(QStringLiteral("Xvfb is not installed"));
    size_ = size;
    // With -displayfd the server picks a free display and writes its number once it accepts clients.
    server_.setProgram(program);
    // A size of 1280 by 1024 gives "1280x1024x24". The depth of 24 is what grabScreen() relies on;
    // it returns a null image for another one.
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // The display number arrives on standard output (descriptor 1), so the server's messages must
    // stay apart from it; they are used for the error text below.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    // The display must not outlive the test that started it, even one killed by its watchdog.
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start();
    if (!server_.waitForStarted(5000))
        return fail(QStringLiteral("Xvfb did not start: %1").arg(server_.errorString()));
    QByteArray number;
    // The number may arrive in pieces, and only the newline shows that it is complete: "1" could
    // be the start of "12".
    while (!number.contains('\n')) {
        if (!server_.waitForReadyRead(10000))
            return fail(QStringLiteral("Xvfb gave no display: %1").arg(QString::fromLocal8Bit(server_.readAllStandardError())));
        number += server_.readAllStandardOutput();
    }
    name_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    connection_ = xcb_connect(name_.toLatin1().constData(), nullptr);
    // xcb_connect() doesn't return null on failure; the error has to be asked for.
    if (xcb_connection_has_error(connection_))
        return fail(QStringLiteral("cannot connect to %1").arg(name_));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    return true;
}

// Creates the atom if the server doesn't know it yet, so XCB_ATOM_NONE comes back only when the
// request failed.
std::uint32_t XvfbDisplay::atom(const char* name) const
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

// The length of 1024 counts 4-byte units, so at most 4096 bytes are read. A property the window
// lacks has format 0 and gives an empty string.
QString XvfbDisplay::textProperty(std::uint32_t window, std::uint32_t property) const
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// Looks at direct children of the root, in the server's stacking order from the bottom up. A
// window can vanish between two requests; its reply is then null, and without attributes it is
// left out.
std::vector<XvfbDisplay::Window> XvfbDisplay::windows() const
{
    std::vector<Window> result;
    if (!connection_)
        return result;
    const std::uint32_t netWmName = atom("_NET_WM_NAME");
    const std::uint32_t windowType = atom("_NET_WM_WINDOW_TYPE");
    const std::uint32_t splashType = atom("_NET_WM_WINDOW_TYPE_SPLASH");
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return result;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t id = children[i];
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Window window;
        window.id = id;
        window.title = textProperty(id, netWmName);
        if (window.title.isEmpty())
            window.title = textProperty(id, XCB_ATOM_WM_NAME);
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
        if (geometry)
            window.geometry = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        const Reply<xcb_get_property_reply_t> type(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, id, windowType, XCB_ATOM_ATOM, 0, 16), nullptr));
        if (type && type->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get()));
            // The value length is in bytes and an atom takes 4, so 8 bytes hold two types. A
            // window may list several in order of preference; splash counts at any place.
            for (int t = 0; t < xcb_get_property_value_length(type.get()) / 4; ++t)
                window.splash |= atoms[t] == splashType;
        }
        result.push_back(window);
    }
    return result;
}

std::optional<XvfbDisplay::Window> XvfbDisplay::windowTitled(const QString& title) const
{
    for (const Window& window : windows())
        if (window.title == title)
            return window;
    return std::nullopt;
}

std::optional<XvfbDisplay::Window> XvfbDisplay::splashWindow() const
{
    for (const Window& window : windows())
        if (window.splash)
            return window;
    return std::nullopt;
}

// Asks as a window manager does when its close button is clicked: the client receives the message
// and decides what to do. Returns without waiting for the window to go.
void XvfbDisplay::closeWindow(std::uint32_t id) const
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

// The server's table is flat, with perCode symbols for each keycode. With first 8 and 7 symbols a
// code, index 212 gives 8 + 212 / 7 = 38. The column within the code is dropped, so a shifted
// symbol yields its key without the shift. 0 means not found; real X keycodes start at 8.
std::uint8_t XvfbDisplay::keycodeOf(std::uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const std::uint8_t first = setup->min_keycode;
    const std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    for (int i = 0; i < total; ++i)
        if (symbols[i] == keysym)
            return static_cast<std::uint8_t>(first + i / perCode);
    return 0;
}

// Reaches the given window whatever has the input focus, unlike typeKey(). The server flags such
// events as sent by a client. A keysym without a key does nothing.
void XvfbDisplay::pressKey(std::uint32_t id, std::uint32_t keysym) const
{
    const std::uint8_t keycode = keycodeOf(keysym);
    if (keycode == 0)
        return;
    // A key press and its release, sent to the window as the server would deliver them.
    xcb_key_press_event_t event{};
    event.detail = keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = root_;
    event.event = id;
    event.child = XCB_NONE;
    event.same_screen = 1;
    for (std::uint8_t type : {std::uint8_t(XCB_KEY_PRESS), std::uint8_t(XCB_KEY_RELEASE)}) {
        event.response_type = type;
        xcb_send_event(connection_, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection_);
}

bool XvfbDisplay::hasInputExtension() const
{
    if (!connection_)
        return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_test_id);
    return extension && extension->present;
}

// The pointer moves to the absolute position first, and the button events then happen where it
// stands, so their own point is left empty. Each step waits for the server's verdict, and a
// refused move stops the click. True means the server took the input, not that a window has
// handled it.
bool XvfbDisplay::click(QPoint screenPosition, int button) const
{
    if (!hasInputExtension())
        return false;
    const auto fake = [this](std::uint8_t type, std::uint8_t detail, QPoint at) {
        return xcb_request_check(connection_,
                                 xcb_test_fake_input_checked(connection_, type, detail, XCB_CURRENT_TIME, root_,
                                                             static_cast<std::int16_t>(at.x()),
                                                             static_cast<std::int16_t>(at.y()), 0));
    };
    const auto ok = [](xcb_generic_error_t* error) {
        std::free(error);
        return error == nullptr;
    };
    const auto detail = static_cast<std::uint8_t>(button);
    return ok(fake(XCB_MOTION_NOTIFY, 0, screenPosition)) && ok(fake(XCB_BUTTON_PRESS, detail, {}))
           && ok(fake(XCB_BUTTON_RELEASE, detail, {}));
}

// The key goes to whatever window has the input focus. True means the events were sent; unlike in
// click(), errors from the server aren't checked.
bool XvfbDisplay::typeKey(std::uint32_t keysym) const
{
    const std::uint8_t keycode = keycodeOf(keysym);
    if (keycode == 0 || !hasInputExtension())
        return false;
    for (std::uint8_t type : {std::uint8_t(XCB_KEY_PRESS), std::uint8_t(XCB_KEY_RELEASE)})
        xcb_test_fake_input(connection_, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
    return true;
}

QImage XvfbDisplay::grabScreen() const
{
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, static_cast<std::uint16_t>(size_.width()),
                      static_cast<std::uint16_t>(size_.height()), ~0u),
        nullptr));
    if (!image || image->depth != 24)
        return {};
    // 24-bit colour comes as 32 bits a pixel, the byte order Format_RGB32 expects on little-endian machines.
    const QImage view(xcb_get_image_data(image.get()), size_.width(), size_.height(), size_.width() * 4,
                      QImage::Format_RGB32);
    // The view borrows the reply's memory, which is freed on return, so the caller needs a deep
    // copy.
    return view.copy();
}
