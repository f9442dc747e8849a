#include "PackBuilder.h"

#include "AnswerKey.h"
#include "GifWriter.h"
#include "InterfacePictures.h"
#include "SectionReader.h"
#include "TaskPictures.h"
#include "Validation.h"

#include "core/text/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace PackBuilder {

namespace {

constexpr int JpegQuality = 95;
// A double-size picture is seen at half size: its compression shows half as
// much, and at the ordinary quality it would weigh three times the pack's text.
constexpr int SharpJpegQuality = 85;
const QString Crlf = QStringLiteral("\r\n");

// A Windows-1251 text file whose every line ends with CR LF. Its text was
// checked before, so a failure here would be the builder's own mistake.
QByteArray textFile(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + Crlf;
    return Cp1251::encode(text).value_or(QByteArray());
}

std::optional<QByteArray> jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Assembler {
public:
    Assembler(const PackRequest &request, Diagnostics &diagnostics)
        : m_request(request), m_diagnostics(diagnostics), m_source(request.sourceDir)
    {
    }

    void add(const QString &path, QByteArray bytes) { m_pack.files.push_back({path, std::move(bytes)}); }

    void addJpeg(const QString &path, const QImage &image, const SourcePlace &place, int quality = JpegQuality)
    {
        if (const std::optional<QByteArray> bytes = jpeg(image, quality))
            add(path, *bytes);
        else
            m_diagnostics.refuse(place, QStringLiteral("малюнок %1 не вдалося записати як JPEG (чи є в Qt "
                                                       "модуль формату JPEG?).")
                                            .arg(path));
    }

    // A missing source is a refusal for the pack that is handed out and a
    // warning while the authors are still at work.
    void missing(const QString &file, const QString &what)
    {
        const QString reason = QStringLiteral("файлу ще немає; %1").arg(what);
        if (m_request.complete)
            m_diagnostics.refuse({file}, reason);
        else
            m_diagnostics.warn({file}, reason);
    }

    void section(int number)
    {
        const QString shown = QStringLiteral("sections/s%1.yaml").arg(number);
        const QString path = m_source.filePath(shown);
        if (!QFileInfo::exists(path)) {
            missing(shown, QStringLiteral("розділ %1 не зібрано.").arg(number));
            return;
        }
        const qsizetype before = m_diagnostics.refusals().size();
        const std::optional<SectionSource> source = SectionReader::read(path, shown, m_diagnostics);
        if (!source)
            return;
        Validation::checkSection(*source, number, m_request.complete, m_diagnostics);

        // Every task that can be drawn is drawn, even when others are refused,
        // so that one run names every wording that does not fit.
        struct Pictures {
            QImage task, theory;
        };
        std::vector<Pictures> pictures(source->tasks.size());
        for (std::size_t i = 0; i < source->tasks.size(); ++i) {
            const TaskSource &task = source->tasks[i];
            if (!task.readable || task.options.size() > 5 || task.rows.size() > 5 || task.columns.size() > 5)
                continue;
            const TaskPictures::Drawn drawn = TaskPictures::task(task);
            if (!drawn.problem.isEmpty()) {
                m_diagnostics.refuse({shown, task.number, task.line}, drawn.problem);
                continue;
            }
            pictures[i] = {drawn.image, TaskPictures::theory(task)};
        }
        if (m_diagnostics.refusals().size() != before)
            return;

        const QString folder = QString::number(number);
        QStringList list{source->timeLimit, QString::number(source->tasks.size())};
        for (std::size_t i = 0; i < source->tasks.size(); ++i) {
            const TaskSource &task = source->tasks[i];
            const QString n = QString::number(task.number);
            const QString picture = folder + u'\\' + QStringLiteral("a_") + n + QStringLiteral(".jpg");
            const SourcePlace place{shown, task.number, task.line};
            addJpeg(QStringLiteral("sourcer/%1/a_%2.jpg").arg(folder, n), pictures[i].task, place);
            addJpeg(QStringLiteral("sourcer/%1/t_%2.jpg").arg(folder, n), pictures[i].theory, place);
            // The same pictures at double size, drawn one at a time: a section's
            // worth of them would hold hundreds of megabytes.
            addJpeg(QStringLiteral("sourcer/%1/a_%2@2x.jpg").arg(folder, n), TaskPictures::task(task, 2).image, place,
                    SharpJpegQuality);
            addJpeg(QStringLiteral("sourcer/%1/t_%2@2x.jpg").arg(folder, n), TaskPictures::theory(task, 2), place,
                    SharpJpegQuality);
            // Beside each picture the words it shows, for the program to
            // hand to a screen reader.
            add(QStringLiteral("sourcer/%1/a_%2.txt").arg(folder, n), textFile(TaskPictures::taskText(task)));
            add(QStringLiteral("sourcer/%1/t_%2.txt").arg(folder, n), textFile(TaskPictures::theoryText(task)));
            const AnswerKey::KeyLine key = AnswerKey::fileLine(task.kind, task.layout, task.key);
            add(QStringLiteral("sourcer/%1/%2.txt").arg(folder, n),
                textFile({QString(QChar::fromLatin1(kindLetter(task.kind))), QString::number(task.layout), picture,
                          key.line, picture, task.mistakeTitle, task.revisionTopic, task.heading}));
            list.append(folder + u'\\' + n + QStringLiteral(".txt"));
        }
        add(QStringLiteral("sourcer/%1/s_1.txt").arg(folder), textFile(source->closing));
        // Section 5 keeps its list twice: the launch reads one, the test window the other.
        const QStringList listFiles = number == 5 ? QStringList{QStringLiteral("otbor/vopr5.txt"),
                                                                QStringLiteral("otbor/vopr6.txt")}
                                                  : QStringList{QStringLiteral("otbor/vopr%1.txt").arg(number)};
        for (const QString &file : listFiles)
            add(file, textFile(list));
        m_pack.sections.append(number);
        m_pack.taskCounts.append(int(source->tasks.size()));
    }

    // A text file of texts/, as UTF-8 lines; nothing when it is missing or
    // cannot be used (each problem reported).
    std::optional<QStringList> textLines(const QString &shown, const QString &what)
    {
        const QString path = m_source.filePath(shown);
        if (!QFileInfo::exists(path)) {
            missing(shown, what);
            return std::nullopt;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_diagnostics.refuse({shown}, QStringLiteral("файл не вдалося прочитати (%1).").arg(file.errorString()));
            return std::nullopt;
        }
        QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        if (utf8.hasError()) {
            m_diagnostics.refuse({shown}, QStringLiteral("файл має бути в кодуванні UTF-8."));
            return std::nullopt;
        }
        QStringList lines = SectionReader::cleanText(text).split(u'\n');
        if (lines.join(QString()).trimmed().isEmpty()) {
            m_diagnostics.refuse({shown}, QStringLiteral("файл порожній."));
            return std::nullopt;
        }
        return lines;
    }

    void readingText(int number)
    {
        const QString shown = QStringLiteral("texts/%1.txt").arg(number);
        const std::optional<QStringList> lines =
            textLines(shown, QStringLiteral("текст для читання розділу %1 не зібрано.").arg(number));
        if (!lines)
            return;
        bool good = true;
        for (qsizetype i = 0; i < lines->size(); ++i) {
            if (const std::optional<QString> foreign = Validation::foreignCharacter(lines->at(i))) {
                m_diagnostics.refuse({shown, 0, int(i) + 1}, *foreign);
                good = false;
            }
        }
        if (good)
            add(QStringLiteral("sourcer/%1/text.txt").arg(number), textFile(*lines));
    }

    void pictureWindow()
    {
        const QString shown = QStringLiteral("texts/picture-window.txt");
        const std::optional<QStringList> read =
            textLines(shown, QStringLiteral("малюнок із текстом для завдань 6–8 контрольного тесту не зібрано."));
        if (!read)
            return;
        QStringList lines;
        for (const QString &line : *read)
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        if (lines.size() != 8) {
            m_diagnostics.refuse({shown}, QStringLiteral("файл має містити рядок завдання і сім речень, "
                                                         "кожне окремим рядком (8 непорожніх рядків), а "
                                                         "містить %1.")
                                              .arg(lines.size()));
            return;
        }
        // The sentences are numbered in the picture; a number the author
        // wrote already ("3.", "3)", "(3)") is not doubled.
        QStringList sentences;
        for (int i = 1; i < 8; ++i) {
            static const QRegularExpression numbered(QStringLiteral("^\\(?(\\d+)[.)]?\\s+"));
            QString sentence = lines.at(i);
            const QRegularExpressionMatch match = numbered.match(sentence);
            if (match.hasMatch() && match.captured(1).toInt() == i)
                sentence = sentence.mid(match.capturedLength()).trimmed();
            sentences.append(sentence);
        }
        const TaskPictures::Drawn drawn = TaskPictures::pictureWindow(lines.first(), sentences);
        if (!drawn.problem.isEmpty()) {
            m_diagnostics.refuse({shown}, drawn.problem);
            return;
        }
        m_pack.pictureWindowPng = png(drawn.image);
    }

    void interfacePictures()
    {
        const SourcePlace place{QStringLiteral("pict")};
        add(QStringLiteral("pict/sqr-empty.gif"), GifWriter::encode(InterfacePictures::answerBox(false)));
        add(QStringLiteral("pict/sqr-fully.gif"), GifWriter::encode(InterfacePictures::answerBox(true)));
        addJpeg(QStringLiteral("pict/sqr-empty.jpg"), InterfacePictures::answerBox(false), place);
        addJpeg(QStringLiteral("pict/икон_роздили.jpg"), InterfacePictures::bullet(false, false), place);
        addJpeg(QStringLiteral("pict/икон_роздили 2.jpg"), InterfacePictures::bullet(false, true), place);
        addJpeg(QStringLiteral("pict/икон_контрольне тестування.jpg"), InterfacePictures::bullet(true, false), place);
        addJpeg(QStringLiteral("pict/икон_контрольне тестування 2.jpg"), InterfacePictures::bullet(true, true), place);
        for (const QString &digits : InterfacePictures::patternNames())
            add(QStringLiteral("pict/%1.gif").arg(digits), GifWriter::encode(InterfacePictures::pattern(digits)));
        add(QStringLiteral("pict/t_000.gif"), GifWriter::encode(InterfacePictures::noRow()));
    }

    void stateFiles()
    {
        add(QStringLiteral("otbor/vybor.txt"), QByteArray(100, '0'));
        add(QStringLiteral("otbor/flag.txt"), QByteArray("0"));
        add(QStringLiteral("otbor/flagp.txt"), QByteArray("0\r\n0\r\n"));
    }

    Pack take() { return std::move(m_pack); }

private:
    const PackRequest &m_request;
    Diagnostics &m_diagnostics;
    QDir m_source;
    Pack m_pack;
};

// Task files and pictures of a rebuilt section beyond its new task count.
void removeStale(const QString &folder, int taskCount)
{
    static const QRegularExpression taskFile(QStringLiteral("^(?:[at]_)?(\\d+)(?:@2x)?\\.(?:txt|jpg)$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = taskFile.match(name);
        if (match.hasMatch() && match.captured(1).toInt() > taskCount)
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

std::optional<Pack> build(const PackRequest &request, Diagnostics &diagnostics)
{
    Assembler assembler(request, diagnostics);
    if (!QFileInfo(request.sourceDir).isDir()) {
        diagnostics.refuse({request.sourceDir}, QStringLiteral("такої папки з джерелами вмісту немає."));
        return std::nullopt;
    }
    for (int section : Sections)
        assembler.section(section);
    assembler.readingText(5);
    assembler.readingText(9);
    if (request.pictureWindow)
        assembler.pictureWindow();
    assembler.interfacePictures();
    assembler.stateFiles();
    if (diagnostics.refused())
        return std::nullopt;
    return assembler.take();
}

bool write(const Pack &pack, const QString &portableDir, Diagnostics &diagnostics)
{
    const QDir root(portableDir);
    for (qsizetype i = 0; i < pack.sections.size(); ++i)
        removeStale(root.filePath(QStringLiteral("sourcer/%1").arg(pack.sections.at(i))), pack.taskCounts.at(i));
    bool written = true;
    for (const PackFile &file : pack.files) {
        const QString path = root.filePath(file.path);
        QSaveFile out(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !out.open(QIODevice::WriteOnly)
            || out.write(file.bytes) != file.bytes.size() || !out.commit()) {
            diagnostics.refuse({path}, QStringLiteral("файл не вдалося записати (%1).").arg(out.errorString()));
            written = false;
        }
    }
    if (!root.mkpath(QStringLiteral("report"))) {
        diagnostics.refuse({root.filePath(QStringLiteral("report"))}, QStringLiteral("папку не вдалося створити."));
        written = false;
    }
    return written;
}

} // namespace PackBuilder
