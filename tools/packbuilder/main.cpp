// zno-packbuilder: turns the content sources a teacher writes (content-src)
// into the content pack the program reads from its portable folder.

#include "PackBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

int usage()
{
    print(stderr, QStringLiteral("Використання: zno-packbuilder [--strict] [--picture-window ФАЙЛ.png] "
                                 "<папка content-src> <портативна папка>\n"
                                 "  --strict          усі шість розділів і тексти мають бути на місці й повні\n"
                                 "  --picture-window  куди записати малюнок із texts/picture-window.txt"));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are drawn without any screen: the builder runs inside the build.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Inside a build there is often no session; a private runtime folder
    // keeps Qt from warning about it in every build log.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    QGuiApplication app(argc, argv);

    PackRequest request;
    QString pictureWindowFile;
    QStringList positional;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--strict")) {
            request.complete = true;
        } else if (arg == QLatin1String("--picture-window")) {
            if (i + 1 >= args.size())
                return usage();
            pictureWindowFile = args.at(++i);
            request.pictureWindow = true;
        } else if (arg.startsWith(u'-')) {
            return usage();
        } else {
            positional.append(arg);
        }
    }
    if (positional.size() != 2)
        return usage();
    request.sourceDir = positional.at(0);
    const QString portableDir = positional.at(1);

    QElapsedTimer timer;
    timer.start();
    Diagnostics diagnostics;
    const std::optional<Pack> pack = PackBuilder::build(request, diagnostics);
    for (const QString &warning : diagnostics.warnings())
        print(stderr, QStringLiteral("Попередження: ") + warning);
    if (!pack) {
        for (const QString &refusal : diagnostics.refusals())
            print(stderr, QStringLiteral("Помилка: ") + refusal);
        print(stderr, QStringLiteral("Пакет вмісту не зібрано: %1.")
                          .arg(countOf(int(diagnostics.refusals().size()), QStringLiteral("помилка"),
                                       QStringLiteral("помилки"), QStringLiteral("помилок"))));
        return 1;
    }

    bool written = PackBuilder::write(*pack, portableDir, diagnostics);
    if (request.pictureWindow && !pack->pictureWindowPng.isEmpty()) {
        QSaveFile out(pictureWindowFile);
        if (!QDir().mkpath(QFileInfo(pictureWindowFile).absolutePath()) || !out.open(QIODevice::WriteOnly)
            || out.write(pack->pictureWindowPng) != pack->pictureWindowPng.size() || !out.commit()) {
            diagnostics.refuse({pictureWindowFile},
                               QStringLiteral("файл не вдалося записати (%1).").arg(out.errorString()));
            written = false;
        }
    }
    if (!written) {
        for (const QString &refusal : diagnostics.refusals())
            print(stderr, QStringLiteral("Помилка: ") + refusal);
        return 1;
    }

    QStringList built;
    int tasks = 0;
    for (qsizetype i = 0; i < pack->sections.size(); ++i) {
        built.append(QString::number(pack->sections.at(i)));
        tasks += pack->taskCounts.at(i);
    }
    print(stdout,
          QStringLiteral("Пакет вмісту зібрано в %1: розділи %2 (%3), %4 за %5 с.")
              .arg(QDir(portableDir).absolutePath(),
                   built.isEmpty() ? QStringLiteral("жодного") : built.join(QStringLiteral(", ")),
                   countOf(tasks, QStringLiteral("завдання"), QStringLiteral("завдання"), QStringLiteral("завдань")),
                   countOf(int(pack->files.size()), QStringLiteral("файл"), QStringLiteral("файли"),
                           QStringLiteral("файлів")))
              .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}
