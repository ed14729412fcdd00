// The floor of the start-up measurement: a bare Qt widget program that shows an empty main window
// of the client's size and nothing else, measured the same way as the client.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup baseline"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
