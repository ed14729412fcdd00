#include "app/error_box.h"
#include "base/log.h"
#include "build_info.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setErrorBoxFunction(showErrorBox);
    openLogFile(QString::fromUtf8(buildText));
    return 0;
}
