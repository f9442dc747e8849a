#include "core/content/FileArrangement.h"
#include "core/report/WordBridge.h"
#include "gui/Program.h"
#include "gui/frame/StartScale.h"
#include "gui/frame/WindowBase.h"
#include "gui/report/OfficeLoader.h"
#include "store/DeferredResultsStore.h"
#include "store/OpenResultsStore.h"
#include "store/ResultsSender.h"
#include "store/ServerResultsStore.h"
#include "store/SqliteResultsStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>

namespace {

struct CommandLine {
    QString content; // --content DIR, or $ZNO_CONTENT
    bool teacher = false;
};

// --content DIR, or $ZNO_CONTENT: a teacher's own pack instead of the one
// beside the program or installed with it. --teacher: the school server's
// results of every student, instead of the trainer.
CommandLine readCommandLine(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Тренажер ЗНО з української мови"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("content"), QStringLiteral("Папка пакета навчальних матеріалів."),
                      QStringLiteral("ПАПКА")});
    parser.addOption({QStringLiteral("teacher"), QStringLiteral("Результати всіх учнів із сервера школи.")});
    parser.process(app);
    const QString given = parser.value(QStringLiteral("content"));
    return {given.isEmpty() ? qEnvironmentVariable("ZNO_CONTENT") : given, parser.isSet(QStringLiteral("teacher"))};
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zno-trainer");
}

// Where a teacher writes server.ini, the school server's settings.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zno-trainer");
}

QString serverIniFile()
{
    return serverIniIn(configFolder());
}

ArrangementPlaces placesOfThisProgram(const QString &content)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Relative to the program file, so that an installed tree works wherever
    // it is unpacked.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/zno-trainer"));
    return {programFolder, content, installed, userDataFolder()};
}

// The student's results file, and the school's server beside it when the
// teacher set one up: each kept attempt also goes there, from a thread of
// its own, and whatever waits is sent again every few minutes.
std::shared_ptr<ResultsStore> studentResults(std::unique_ptr<ResultsSender> &sender)
{
    const QString file = resultsFileIn(userDataFolder());
    if (QFileInfo::exists(serverIniFile())) {
        sender = std::make_unique<ResultsSender>(userDataFolder(), configFolder(), std::chrono::minutes(5));
        // The student is not troubled with a server away: the attempts wait
        // on his machine. The teacher setting it up reads why in the log.
        QObject::connect(
            sender.get(), &ResultsSender::tried, sender.get(), [told = QString()](const QString &failure) mutable {
                if (!failure.isEmpty() && failure != told)
                    qWarning("zno-trainer: results not sent to the school's server yet: %s", qPrintable(failure));
                told = failure;
            });
    }
    ResultsSender *sending = sender.get();
    return std::make_shared<DeferredResultsStore>(
        [file]() -> Result<std::unique_ptr<ResultsStore>> {
            Result<std::unique_ptr<SqliteResultsStore>> local = SqliteResultsStore::open(file);
            if (!local)
                return local.failure();
            return std::unique_ptr<ResultsStore>(std::move(local).value());
        },
        [sending] {
            if (sending)
                sending->sendSoon();
        });
}

// A teacher's view of every student's attempts on the school's server.
int showTeachersView()
{
    if (!QFileInfo::exists(serverIniFile())) {
        QMessageBox::critical(nullptr, QStringLiteral("Тренажер ЗНО"),
                              QStringLiteral("Сервер школи не налаштовано: немає файлу «%1».")
                                  .arg(QDir::toNativeSeparators(serverIniFile())));
        return 1;
    }
    Result<ServerSettings> settings = ServerSettings::read(serverIniFile());
    if (!settings) {
        QMessageBox::critical(nullptr, QStringLiteral("Тренажер ЗНО"), settings.failure().text());
        return 1;
    }
    ServerResultsStore server(std::move(settings).value());
    return Program::runTeachersView(server);
}

} // namespace

int main(int argc, char **argv)
{
    // The windows have a fixed size; on a small screen they all shrink alike.
    ScreenFit::Shrink shrink;
    const std::unique_ptr<QApplication> app = startScaledApplication(argc, argv, shrink);
    WindowBase::setFrameScale(shrink.byFrame);
    QApplication::setApplicationName(QStringLiteral("zno-trainer"));
    // Desktops match the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("ua.zno_trainer.ZnoTrainer"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs (message box buttons, the print dialog) speak Ukrainian.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    const CommandLine commandLine = readCommandLine(*app);
    if (commandLine.teacher)
        return showTeachersView();

    const Result<FileArrangement> arranged = arrangeFiles(placesOfThisProgram(commandLine.content));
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
    std::unique_ptr<ResultsSender> sender;
    options.results = studentResults(sender);
    Program program(std::move(options));
    program.start();
    return QApplication::exec();
}
