// The bundle's plug-in folder joins the toolkit's plug-in search list only where it exists, and
// (outside Mac OS X) never replaces the toolkit's own folders.
#include "test_main.h"

#include "app/plugin_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Each test takes its own snapshot of the search list, because that list belongs to the whole
// process and nothing here resets it between tests.
class TestPluginPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFolderChangesNothing();
    void existingFolderIsAddedInFront();
};

void TestPluginPath::missingFolderChangesNothing()
{
    QTemporaryDir bundle;
    // The argument is the folder of the executable; the plug-in folder is looked for beside it,
    // and here that sibling is absent.
    QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("MacOS")));
    const QStringList before = QCoreApplication::libraryPaths();
    addBundlePluginPath(bundle.filePath(QStringLiteral("MacOS")));
    QCOMPARE(QCoreApplication::libraryPaths(), before);
}

void TestPluginPath::existingFolderIsAddedInFront()
{
    QTemporaryDir bundle;
    QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("MacOS")));
    QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("Plugins")));
    const QStringList before = QCoreApplication::libraryPaths();
    // An empty list would let the loop at the end pass without checking anything.
    QVERIFY(!before.isEmpty());
    addBundlePluginPath(bundle.filePath(QStringLiteral("MacOS")));
    const QStringList after = QCoreApplication::libraryPaths();
    // The canonical form still matches when the temporary folder is reached through a symbolic
    // link.
    QCOMPARE(after.value(0), QDir(bundle.filePath(QStringLiteral("Plugins"))).canonicalPath());
    for (const QString& path : before)
        QVERIFY2(after.contains(path), qPrintable(path));
}

MAHJONG_TEST_MAIN_CORE(TestPluginPath)
#include "tst_plugin_path.moc"
