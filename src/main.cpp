#include "gui/Program.h"
#include "core/report/WordBridge.h"
#include "gui/report/OfficeLoader.h"
#include "gui/widgets/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zno-trainer"));
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::loadApplicationFonts();
    // Qt's own dialogs (message box buttons, the print dialog) speak Ukrainian.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    Program::Options options;
    options.programFolder = QCoreApplication::applicationDirPath() + u'/';
    options.makeWordBridge = [] { return loadOfficeBridge(); };
    Program program(std::move(options));
    program.start();
    return QApplication::exec();
}
