#include "core/content/FileArrangement.h"
#include "core/report/WordBridge.h"
#include "gui/Program.h"
#include "gui/frame/StartScale.h"
#include "gui/frame/WindowBase.h"
#include "gui/report/OfficeLoader.h"
#include "gui/widgets/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>

namespace {

// --content DIR, or $ZNO_CONTENT: a teacher's own pack instead of the one
// beside the program or installed with it.
QString chosenContent(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Тренажер ЗНО з української мови"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("content"), QStringLiteral("Папка пакета навчальних матеріалів."),
                      QStringLiteral("ПАПКА")});
    parser.process(app);
    const QString given = parser.value(QStringLiteral("content"));
    return given.isEmpty() ? qEnvironmentVariable("ZNO_CONTENT") : given;
}

ArrangementPlaces placesOfThisProgram(const QApplication &app)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Relative to the program file, so that an installed tree works wherever
    // it is unpacked.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/zno-trainer"));
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/zno-trainer");
    return {programFolder, chosenContent(app), installed, userData};
}

} // namespace

int main(int argc, char **argv)
{
    // The windows have a fixed size; on a small screen they all shrink alike.
    const ScreenFit::Shrink shrink = chooseWindowScale(argc, argv);
    QApplication app(argc, argv);
    WindowBase::setFrameScale(shrink.byFrame);
    QApplication::setApplicationName(QStringLiteral("zno-trainer"));
    // Desktops match the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("ua.zno_trainer.ZnoTrainer"));
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::loadApplicationFonts();
    // Qt's own dialogs (message box buttons, the print dialog) speak Ukrainian.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    const Result<FileArrangement> arranged = arrangeFiles(placesOfThisProgram(app));
    Status prepared = arranged ? prepareStateFolder(arranged.value()) : Status(arranged.failure());
    if (!prepared) {
        QMessageBox::critical(nullptr, QStringLiteral("Тренажер ЗНО"), prepared.failure().text());
        return 1;
    }
    const FileArrangement &files = arranged.value();

    Program::Options options;
    options.content = ContentRoot(files.contentFolder);
    options.stateRoot = ContentRoot(files.stateFolder);
    options.programFolder = files.contentFolder + u'/';
    options.reportRoot = files.reportRoot;
    options.makeWordBridge = [] {
        QString whyNot;
        std::unique_ptr<WordBridge> bridge = loadOfficeBridge(&whyNot);
        // The student is told what to install; a teacher may need the loader's words.
        if (!bridge)
            qWarning("zno-trainer: the office plugin did not load: %s", qPrintable(whyNot));
        return bridge;
    };
    Program program(std::move(options));
    program.start();
    return QApplication::exec();
}
