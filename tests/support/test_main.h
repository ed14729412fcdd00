#pragma once
// Test entry point: every test process gets private temporary, config and cache folders,
// Qt's test mode for standard paths, and the offscreen platform for widgets. A widget test's application
// delivers events as the client's does (PlayerInput::Delivery): whose input the work in hand answers.

#include "delivering_application.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <type_traits>

class QApplication;

namespace mahjong::test {

// Sets TMPDIR, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and HOME to folders of a fresh temporary directory
// that lives until the process ends.
void isolateProcess();

template<class App, class TestObject>
int run(int argc, char** argv)
{
    isolateProcess();
    std::conditional_t<std::is_base_of_v<QApplication, App>, DeliveringApplication<App>, App> app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace mahjong::test

#define MAHJONG_TEST_MAIN_CORE(TestObject)                                        \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        return mahjong::test::run<QCoreApplication, TestObject>(argc, argv);       \
    }

#define MAHJONG_TEST_MAIN_GUI(TestObject)                                         \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        return mahjong::test::run<QGuiApplication, TestObject>(argc, argv);        \
    }

// Needs <QApplication> included by the test.
#define MAHJONG_TEST_MAIN_WIDGETS(TestObject)                                     \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        return mahjong::test::run<QApplication, TestObject>(argc, argv);           \
    }

// The test runs under the given application class (one built from argc and argv).
#define MAHJONG_TEST_MAIN_APP(TestObject, App)                                    \
    int main(int argc, char** argv)                                                \
    {                                                                              \
        return mahjong::test::run<App, TestObject>(argc, argv);                    \
    }
