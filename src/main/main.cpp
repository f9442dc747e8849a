#include "app/Forms.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zno-trainer"));
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::loadApplicationFonts();

    Forms::Options options;
    options.programFolder = QCoreApplication::applicationDirPath() + u'/';
    Forms forms(std::move(options));
    forms.start();
    return QApplication::exec();
}
