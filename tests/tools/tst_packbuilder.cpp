#include "AnswerKey.h"
#include "GifWriter.h"
#include "SheetShapes.h"

#include "core/checking/SheetLayout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Data = QStringLiteral(ZNO_PACK_TEST_DATA);

struct Run {
    int exitCode = -1;
    QString output; // what the builder printed, both streams
    QStringList refusals() const
    {
        QStringList lines;
        for (const QString &line : output.split(u'\n'))
            if (line.startsWith(QStringLiteral("Помилка: ")))
                lines.append(line);
        return lines;
    }
};

Run runBuilder(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ZNO_PACKBUILDER), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// Expected file contents are written as text and encoded here; one row of
// the task-file table pins the Windows-1251 bytes by hand as well.
QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    return encoder.hasError() ? QByteArray("<not encodable>") : bytes;
}

QByteArray lines(const QStringList &list)
{
    return cp1251(list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QStringList listOf(int section, int count, const QString &limit)
{
    QStringList list{limit, QString::number(count)};
    for (int i = 1; i <= count; ++i)
        list.append(QStringLiteral("%1\\%2.txt").arg(section).arg(i));
    return list;
}

int grey(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(grey(a, x, y) - grey(b, x, y)) > 40)
                ++count;
    return count;
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
    for (const QString &name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyTree(source.filePath(name), QDir(to).filePath(name));
}

} // namespace

class TestPackBuilder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void writesListsAndStateFiles_data();
    void writesListsAndStateFiles();
    void writesTaskFiles_data();
    void writesTaskFiles();
    void taskFilesNameTheirOwnPicture();
    void sectionFiveListsAreTheSame();
    void skipsMissingSectionsWithAWarning();
    void strictWantsEverySectionWhole();
    void rebuildRemovesStaleTaskFilesOnly();

    void taskAndTheoryPictures();
    void doubleSizePicturesDrawnAfresh_data();
    void doubleSizePicturesDrawnAfresh();
    void answerPatterns_data();
    void answerPatterns();
    void fillerOfTheAbsentRow();
    void answerBoxesAndBullets();
    void pictureWindow();

    void refusals_data();
    void refusals();
    void namesEveryProblemInOneRun();

    void answerKeyForms_data();
    void answerKeyForms();
    void gifRoundTrip_data();
    void gifRoundTrip();
    void shapesAgreeWithTheAnswerSheet();

private:
    QString out(const QString &path) const { return m_dir.filePath(QStringLiteral("out/") + path); }

    QTemporaryDir m_dir;
    Run m_good;
};

void TestPackBuilder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_good = runBuilder({Data + QStringLiteral("/good"), m_dir.filePath(QStringLiteral("out")),
                         QStringLiteral("--picture-window"), m_dir.filePath(QStringLiteral("gen/picture-window.png"))});
    QVERIFY2(m_good.exitCode == 0, qPrintable(m_good.output));
}

void TestPackBuilder::writesListsAndStateFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("list of section 1") << "otbor/vopr1.txt" << QByteArray("40\r\n2\r\n1\\1.txt\r\n1\\2.txt\r\n");
    QTest::newRow("list of section 2") << "otbor/vopr2.txt" << lines(listOf(2, 17, QStringLiteral("35")));
    QTest::newRow("list the test window loads for section 5")
        << "otbor/vopr5.txt" << lines(listOf(5, 6, QStringLiteral("30")));
    QTest::newRow("list the launch reads for section 5")
        << "otbor/vopr6.txt" << lines(listOf(5, 6, QStringLiteral("30")));
    QTest::newRow("solved map: 100 zeros, no line end") << "otbor/vybor.txt" << QByteArray(100, '0');
    QTest::newRow("run mode, no line end") << "otbor/flag.txt" << QByteArray("0");
    QTest::newRow("first-finish file, two lines") << "otbor/flagp.txt" << QByteArray("0\r\n0\r\n");
    QTest::newRow("closing lines of section 1")
        << "sourcer/1/s_1.txt"
        << lines({QStringLiteral("Повторіть уживання апострофа та м'якого знака."),
                  QStringLiteral("«Ґава» і «ґанок» пишемо з ґ — перевірте за словником.")});
    QTest::newRow("closing line of section 5")
        << "sourcer/5/s_1.txt" << lines({QStringLiteral("Повторіть типи зв'язку в складному реченні.")});
    QTest::newRow("reading text of section 5")
        << "sourcer/5/text.txt"
        << lines({QStringLiteral("Ранок у лісі починається з пташиного співу."),
                  QStringLiteral("Сонце пробивається крізь гілля, і роса виблискує на траві.")});
}

void TestPackBuilder::writesListsAndStateFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QCOMPARE(fileBytes(out(file)), bytes);
}

void TestPackBuilder::writesTaskFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("single choice") << "sourcer/1/1.txt"
                                   << lines({QStringLiteral("t"), QStringLiteral("4"), QStringLiteral("1\\a_1.jpg"),
                                             QStringLiteral("А"), QStringLiteral("1\\a_1.jpg"),
                                             QStringLiteral("1. Апостроф"),
                                             QStringLiteral("Уживання апострофа після губних"),
                                             QStringLiteral("Прочитайте слова та виберіть правильну відповідь.")});
    // Л і т е р а ґ, the dash and the guillemets in Windows-1251, by hand.
    QTest::newRow("Windows-1251 bytes")
        << "sourcer/1/2.txt"
        << QByteArray("t\r\n4\r\n1\\a_2.jpg\r\n\xC3\r\n1\\a_2.jpg\r\n"
                      "2. \xCB\xB3\xF2\xE5\xF0\xE0 \xB4\r\n")
               + cp1251(QStringLiteral("Правопис літери ")) + QByteArray("\xB4 \x97 \xAB")
               + cp1251(QStringLiteral("ґанок», «ґудзик»\r\nВиберіть рядок, у якому є помилка.\r\n"));
    QTest::newRow("last single choice before the grids")
        << "sourcer/2/14.txt"
        << lines({QStringLiteral("t"), QStringLiteral("4"), QStringLiteral("2\\a_14.jpg"), QStringLiteral("В"),
                  QStringLiteral("2\\a_14.jpg"), QStringLiteral("14. Лексика"),
                  QStringLiteral("Лексичне значення слова"), QStringLiteral("Виберіть правильну відповідь.")});
    QTest::newRow("five-row grid: a letter per row, single blanks")
        << "sourcer/2/15.txt"
        << lines({QStringLiteral("s"), QStringLiteral("54"), QStringLiteral("2\\a_15.jpg"), QStringLiteral("Б А Г В А"),
                  QStringLiteral("2\\a_15.jpg"), QStringLiteral("15. Фразеологія"),
                  QStringLiteral("Значення фразеологізмів"), QStringLiteral("Установіть відповідність.")});
    QTest::newRow("four-row grid") << "sourcer/2/17.txt"
                                   << lines({QStringLiteral("s"), QStringLiteral("44"), QStringLiteral("2\\a_17.jpg"),
                                             QStringLiteral("Г В Б А"), QStringLiteral("2\\a_17.jpg"),
                                             QStringLiteral("17. Фразеологія"),
                                             QStringLiteral("Значення фразеологізмів"),
                                             QStringLiteral("Установіть відповідність.")});
    QTest::newRow("three-column grid")
        << "sourcer/5/6.txt"
        << lines({QStringLiteral("s"), QStringLiteral("53"), QStringLiteral("5\\a_6.jpg"), QStringLiteral("А Б В Б В"),
                  QStringLiteral("5\\a_6.jpg"), QStringLiteral("6. Складне речення"),
                  QStringLiteral("Типи зв'язку в складному реченні"),
                  QStringLiteral("Установіть відповідність між реченням і зв'язком його частин.")});
    // Beside each picture the words it shows; never the key.
    QTest::newRow("task text") << "sourcer/1/a_1.txt"
                               << lines({QStringLiteral("У якому рядку в усіх словах пишемо апостроф?"),
                                         QStringLiteral("А м'ята, п'ять, бур'ян"),
                                         QStringLiteral("Б цвях, свято, м'ясо"), QStringLiteral("В тьмяний, р'яд, п'є"),
                                         QStringLiteral("Г дзв'якнути, в'юн, б'є")});
    QTest::newRow("grid text: rows, then columns")
        << "sourcer/2/a_15.txt"
        << lines({QStringLiteral("Доберіть до кожного фразеологізму (1–5) його значення."),
                  QStringLiteral("1 бити байдики"), QStringLiteral("2 пекти раків"), QStringLiteral("3 намилити шию"),
                  QStringLiteral("4 ловити ґав"), QStringLiteral("5 водити за ніс"), QStringLiteral("А ледарювати"),
                  QStringLiteral("Б червоніти"), QStringLiteral("В лаяти"), QStringLiteral("Г обманювати")});
    QTest::newRow("theory text") << "sourcer/1/t_1.txt"
                                 << lines(
                                        {QStringLiteral("Апостроф"),
                                         QStringLiteral("Апостроф пишемо перед я, ю, є, ї після губних б, п, в, м, ф,"),
                                         QStringLiteral("коли перед губним немає іншого приголосного кореня."),
                                         QStringLiteral("Приклад: м'ята, п'ять; але: свято, цвях.")});
}

void TestPackBuilder::writesTaskFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QCOMPARE(fileBytes(out(file)), bytes);
}

void TestPackBuilder::taskFilesNameTheirOwnPicture()
{
    const QList<std::pair<int, int>> sections{{1, 2}, {2, 17}, {5, 6}};
    for (const auto &[section, count] : sections) {
        for (int n = 1; n <= count; ++n) {
            const QList<QByteArray> fields =
                fileBytes(out(QStringLiteral("sourcer/%1/%2.txt").arg(section).arg(n))).split('\n');
            QCOMPARE(fields.size(), 9); // eight lines, each ended
            const QByteArray picture = QStringLiteral("%1\\a_%2.jpg\r").arg(section).arg(n).toLatin1();
            QCOMPARE(fields.at(2), picture);
            QCOMPARE(fields.at(4), picture);
        }
        QVERIFY(!QFile::exists(out(QStringLiteral("sourcer/%1/%2.txt").arg(section).arg(count + 1))));
    }
}

void TestPackBuilder::sectionFiveListsAreTheSame()
{
    QCOMPARE(fileBytes(out(QStringLiteral("otbor/vopr5.txt"))), fileBytes(out(QStringLiteral("otbor/vopr6.txt"))));
}

void TestPackBuilder::skipsMissingSectionsWithAWarning()
{
    for (const QString &missing : {QStringLiteral("s3"), QStringLiteral("s4"), QStringLiteral("s9")})
        QVERIFY2(m_good.output.contains(QStringLiteral("Попередження: sections/%1.yaml: файлу ще немає").arg(missing)),
                 qPrintable(m_good.output));
    QVERIFY(m_good.output.contains(QStringLiteral("Попередження: texts/9.txt")));
    QVERIFY(m_good.refusals().isEmpty());
    for (const QString &list : {QStringLiteral("vopr3"), QStringLiteral("vopr4"), QStringLiteral("vopr9")})
        QVERIFY(!QFile::exists(out(QStringLiteral("otbor/%1.txt").arg(list))));
    QVERIFY(QFileInfo(out(QStringLiteral("report"))).isDir());
    QVERIFY(QDir(out(QStringLiteral("report"))).isEmpty());
}

void TestPackBuilder::strictWantsEverySectionWhole()
{
    QTemporaryDir dir;
    const Run run =
        runBuilder({QStringLiteral("--strict"), Data + QStringLiteral("/good"), dir.filePath(QStringLiteral("out"))});
    QCOMPARE(run.exitCode, 1);
    const QString refusals = run.refusals().join(u'\n');
    for (const QString &missing :
         {QStringLiteral("sections/s3.yaml: файлу ще немає"), QStringLiteral("sections/s4.yaml: файлу ще немає"),
          QStringLiteral("sections/s9.yaml: файлу ще немає"), QStringLiteral("texts/9.txt: файлу ще немає"),
          QStringLiteral("sections/s1.yaml: у розділі поки 2 завдання із 30"),
          QStringLiteral("sections/s2.yaml: у розділі поки 17 завдань із 18"),
          QStringLiteral("sections/s5.yaml: у розділі поки 6 завдань із 17")})
        QVERIFY2(refusals.contains(missing), qPrintable(run.output));
    QCOMPARE(run.refusals().size(), 7);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out"))));
}

void TestPackBuilder::rebuildRemovesStaleTaskFilesOnly()
{
    QTemporaryDir dir;
    const QString portable = dir.filePath(QStringLiteral("portable"));
    QVERIFY(runBuilder({Data + QStringLiteral("/good"), portable}).exitCode == 0);
    // Files a longer section left behind, and files that are not the builder's.
    const QStringList stale{QStringLiteral("sourcer/1/3.txt"), QStringLiteral("sourcer/1/a_3.jpg"),
                            QStringLiteral("sourcer/1/t_3.jpg"), QStringLiteral("sourcer/1/a_3@2x.jpg"),
                            QStringLiteral("sourcer/5/a_12.jpg")};
    const QStringList kept{QStringLiteral("sourcer/film-XVid.avi"), QStringLiteral("sourcer/help.htm"),
                           QStringLiteral("report/Петренко 01.09.2024.rtf"), QStringLiteral("sourcer/3/1.txt"),
                           QStringLiteral("zno-trainer")};
    for (const QString &name : stale + kept) {
        QDir().mkpath(QFileInfo(portable + u'/' + name).path());
        QFile file(portable + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QVERIFY(runBuilder({Data + QStringLiteral("/good"), portable}).exitCode == 0);
    for (const QString &name : stale)
        QVERIFY2(!QFile::exists(portable + u'/' + name), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(QFile::exists(portable + u'/' + name), qPrintable(name));
    QVERIFY(QFile::exists(portable + QStringLiteral("/sourcer/1/a_2.jpg")));
}

void TestPackBuilder::taskAndTheoryPictures()
{
    const QList<std::pair<int, int>> sections{{1, 2}, {2, 17}, {5, 6}};
    for (const auto &[section, count] : sections) {
        for (int n = 1; n <= count; ++n) {
            const QString task = out(QStringLiteral("sourcer/%1/a_%2.jpg").arg(section).arg(n));
            const QString theory = out(QStringLiteral("sourcer/%1/t_%2.jpg").arg(section).arg(n));
            QCOMPARE(QImageReader::imageFormat(task), QByteArray("jpeg"));
            QCOMPARE(QImageReader::imageFormat(theory), QByteArray("jpeg"));
            const QImage picture(task);
            QCOMPARE(picture.width(), 700);
            QVERIFY(picture.height() > 0 && picture.height() <= 377);
            const QImage rule(theory);
            QVERIFY(rule.width() > 0 && rule.width() <= 730);
            QVERIFY(rule.height() > 60);
            // Text was drawn: a good share of dark pixels on the light paper.
            int dark = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += grey(picture, x, y) < 110 ? 1 : 0;
            QVERIFY2(dark > 500, qPrintable(task));
            QVERIFY(grey(picture, 350, picture.height() - 5) > 230); // paper
        }
    }
}

void TestPackBuilder::doubleSizePicturesDrawnAfresh_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *name : {"1/a_1", "1/t_1", "2/a_15", "2/t_15", "5/a_6", "5/t_6"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

namespace {

// How much the grey changes from one pixel to the next, on average squared,
// over the steps that start at a column of the given parity (or all).
double steepness(const QImage &image, int parity = -1)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = parity < 0 ? 0 : parity; x + 1 < image.width(); x += parity < 0 ? 1 : 2) {
            const int step = grey(image, x + 1, y) - grey(image, x, y);
            sum += step * step;
        }
    return sum / (double(image.width()) * image.height());
}

} // namespace

void TestPackBuilder::doubleSizePicturesDrawnAfresh()
{
    QFETCH(QString, picture);
    const QImage ordinary(out(QStringLiteral("sourcer/") + picture + QStringLiteral(".jpg")));
    const QImage sharp(out(QStringLiteral("sourcer/") + picture + QStringLiteral("@2x.jpg")));
    QVERIFY(!ordinary.isNull());
    QVERIFY(!sharp.isNull());
    QCOMPARE(sharp.size(), ordinary.size() * 2);

    // The same picture: brought down to the ordinary size it looks the same.
    const QImage reduced = sharp.scaled(ordinary.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < ordinary.height(); ++y)
        for (int x = 0; x < ordinary.width(); ++x)
            difference += std::abs(grey(reduced, x, y) - grey(ordinary, x, y));
    difference /= double(ordinary.width()) * ordinary.height();
    QVERIFY2(difference < 4, qPrintable(QString::number(difference)));

    // Drawn, not enlarged: an enlargement that smooths spreads each edge over
    // twice the pixels, so its steps are half as steep...
    const QImage smoothed = ordinary.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double drawn = steepness(sharp);
    QVERIFY2(drawn > 1.5 * steepness(smoothed), qPrintable(QString::number(drawn)));
    // ...and one that doubles each pixel has no steps inside a doubled pair.
    const double insidePairs = steepness(sharp, 0);
    const double betweenPairs = steepness(sharp, 1);
    QVERIFY2(insidePairs > 0.5 * betweenPairs, qPrintable(QStringLiteral("%1, %2").arg(insidePairs).arg(betweenPairs)));
}

void TestPackBuilder::answerPatterns_data()
{
    QTest::addColumn<QString>("digits");
    for (const char *digits : {"10000", "01000", "00100", "00010", "00001", "00000", "1000", "0100", "0010", "0001",
                               "0000", "100", "010", "001", "000", "10", "01", "00"})
        QTest::newRow(digits) << QString::fromLatin1(digits);
}

void TestPackBuilder::answerPatterns()
{
    QFETCH(QString, digits);
    const QString file = out(QStringLiteral("pict/%1.gif").arg(digits));
    QCOMPARE(QImageReader::imageFormat(file), QByteArray("gif"));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(25 * int(digits.size()), 25));
    for (int i = 0; i < digits.size(); ++i) {
        const int left = 25 * i;
        QVERIFY(grey(image, left + 3, 12) < 80);  // outline on the left
        QVERIFY(grey(image, left + 21, 12) < 80); // and on the right
        QVERIFY(grey(image, left + 12, 3) < 80);  // and at the top
        QVERIFY(grey(image, left + 0, 0) > 230);  // white around it
        const bool crossed = grey(image, left + 12, 12) < 100;
        QCOMPARE(crossed, digits.at(i) == u'1');
        QCOMPARE(grey(image, left + 8, 8) < 140, digits.at(i) == u'1');
    }
}

void TestPackBuilder::fillerOfTheAbsentRow()
{
    const QString file = out(QStringLiteral("pict/t_000.gif"));
    QCOMPARE(QImageReader::imageFormat(file), QByteArray("gif"));
    const QImage filler(file);
    QCOMPARE(filler.size(), QSize(100, 25));
    const QImage blank(out(QStringLiteral("pict/0000.gif")));
    // No outlined squares where a blank row has them, and not white like one.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(grey(filler, 25 * i + 3, 5) > 150);
        QVERIFY(grey(filler, 25 * i + 12, 3) > 150);
    }
    QVERIFY(grey(filler, 0, 0) < 230);
    QVERIFY(differingPixels(filler, blank) > 100);
}

void TestPackBuilder::answerBoxesAndBullets()
{
    const QImage empty(out(QStringLiteral("pict/sqr-empty.gif")));
    const QImage marked(out(QStringLiteral("pict/sqr-fully.gif")));
    const QImage emptyJpeg(out(QStringLiteral("pict/sqr-empty.jpg")));
    QCOMPARE(QImageReader::imageFormat(out(QStringLiteral("pict/sqr-empty.gif"))), QByteArray("gif"));
    QCOMPARE(QImageReader::imageFormat(out(QStringLiteral("pict/sqr-fully.gif"))), QByteArray("gif"));
    QCOMPARE(QImageReader::imageFormat(out(QStringLiteral("pict/sqr-empty.jpg"))), QByteArray("jpeg"));
    QCOMPARE(empty.size(), QSize(33, 33));
    QCOMPARE(marked.size(), QSize(33, 33));
    QCOMPARE(emptyJpeg.size(), QSize(33, 33));
    QVERIFY(differingPixels(empty, marked) > 150);
    QVERIFY(differingPixels(empty, emptyJpeg) < 10);

    // The names are the program's own, in UTF-8 on this system.
    const QStringList names = QDir(out(QStringLiteral("pict"))).entryList(QDir::Files);
    const QList<std::pair<QString, QString>> bullets{
        {QStringLiteral("икон_роздили.jpg"), QStringLiteral("икон_роздили 2.jpg")},
        {QStringLiteral("икон_контрольне тестування.jpg"), QStringLiteral("икон_контрольне тестування 2.jpg")}};
    for (const auto &[plain, highlighted] : bullets) {
        QVERIFY2(names.contains(plain), qPrintable(names.join(u',')));
        QVERIFY2(names.contains(highlighted), qPrintable(names.join(u',')));
        const QImage a(out(QStringLiteral("pict/") + plain));
        const QImage b(out(QStringLiteral("pict/") + highlighted));
        QCOMPARE(QImageReader::imageFormat(out(QStringLiteral("pict/") + plain)), QByteArray("jpeg"));
        QCOMPARE(a.size(), QSize(20, 24));
        QCOMPARE(b.size(), QSize(20, 24));
        QVERIFY(differingPixels(a, b) > 20);
    }
    QVERIFY(differingPixels(QImage(out(QStringLiteral("pict/") + bullets[0].first)),
                            QImage(out(QStringLiteral("pict/") + bullets[1].first)))
            > 10);
}

void TestPackBuilder::pictureWindow()
{
    const QString file = m_dir.filePath(QStringLiteral("gen/picture-window.png"));
    QCOMPARE(QImageReader::imageFormat(file), QByteArray("png"));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(700, 323));
    QVERIFY(!QFile::exists(out(QStringLiteral("picture-window.png"))));
}

void TestPackBuilder::refusals_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("task"); // 0: the problem is the section's
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("says");

    QTest::newRow("missing field") << "missing_key" << 1 << 1 << 1 << QStringList{QStringLiteral("немає поля «key»")};
    QTest::newRow("empty field") << "empty_heading" << 1 << 1 << 1
                                 << QStringList{QStringLiteral("«heading» (заголовок над малюнком) порожнє")};
    QTest::newRow("number skipped") << "number_skipped" << 1 << 3 << 1
                                    << QStringList{QStringLiteral("після завдання 1 має йти завдання 2")};
    QTest::newRow("number repeated") << "number_repeated" << 1 << 1 << 2
                                     << QStringList{QStringLiteral("після завдання 1 має йти завдання 2")};
    QTest::newRow("kind the sheet does not have")
        << "kind_not_on_sheet" << 1 << 1 << 1
        << QStringList{QStringLiteral("на бланку відповідей розділу 1 це завдання — одна правильна відповідь з 4"),
                       QStringLiteral("kind: multiple")};
    QTest::newRow("layout the sheet does not have")
        << "layout_not_on_sheet" << 1 << 1 << 1 << QStringList{QStringLiteral("а в джерелі kind: single, layout: 5")};
    QTest::newRow("grid shape the sheet does not have")
        << "grid_shape_not_on_sheet" << 5 << 6 << 1
        << QStringList{QStringLiteral("таблиця відповідностей 5 × 3 (kind: grid, layout: 53)")};
    QTest::newRow("key letter beyond the layout")
        << "key_beyond_layout" << 1 << 1 << 1 << QStringList{QStringLiteral("літери «Д» немає")};
    QTest::newRow("key in a Latin letter")
        << "key_latin_letter" << 1 << 1 << 1 << QStringList{QStringLiteral("латинська літера")};
    QTest::newRow("single key of two letters")
        << "key_two_letters" << 1 << 1 << 1 << QStringList{QStringLiteral("має одну літеру")};
    QTest::newRow("grid key of the wrong count")
        << "grid_key_count" << 5 << 6 << 1 << QStringList{QStringLiteral("відповідь — 5 літер")};
    QTest::newRow("grid key beyond the columns")
        << "grid_key_letter" << 5 << 6 << 1 << QStringList{QStringLiteral("літери «Г» немає")};
    QTest::newRow("options count not the layout")
        << "options_count" << 1 << 1 << 1 << QStringList{QStringLiteral("«options» їх 3")};
    QTest::newRow("grid rows not its row count")
        << "grid_rows_count" << 5 << 6 << 1 << QStringList{QStringLiteral("«rows» їх 4")};
    QTest::newRow("grid columns not its letters")
        << "grid_columns_count" << 5 << 6 << 1 << QStringList{QStringLiteral("«columns» їх 4")};
    QTest::newRow("more than 40 tasks") << "too_many_tasks" << 1 << 0 << 2
                                        << QStringList{QStringLiteral("тест вміщує не більше 40"),
                                                       QStringLiteral("має клітинки лише для 30")};
    QTest::newRow("wording too long for its picture")
        << "wording_too_long" << 1 << 1 << 1
        << QStringList{QStringLiteral("не вміщується в малюнок завдання 700 × 377")};
    QTest::newRow("character outside Windows-1251")
        << "character_not_in_cp1251" << 1 << 1 << 1 << QStringList{QStringLiteral("символ «→» (U+2192)")};
    QTest::newRow("closing character outside Windows-1251")
        << "closing_not_in_cp1251" << 1 << 0 << 1
        << QStringList{QStringLiteral("closing"), QStringLiteral("символ «≠» (U+2260)")};
    QTest::newRow("title longer than the list shows")
        << "mistake_title_too_long" << 1 << 1 << 1 << QStringList{QStringLiteral("має 36 символів")};
    QTest::newRow("heading of two lines")
        << "heading_two_lines" << 1 << 1 << 1 << QStringList{QStringLiteral("має бути одним рядком")};
    QTest::newRow("heading wider than its line")
        << "heading_too_wide" << 1 << 1 << 1 << QStringList{QStringLiteral("заголовок (heading) задовгий")};
    QTest::newRow("time limit the clock never reaches")
        << "time_limit_leading_zero" << 1 << 0 << 1
        << QStringList{QStringLiteral("час (time_limit) «040»"), QStringLiteral("без нуля попереду")};
    QTest::newRow("time limit of no minutes")
        << "time_limit_zero" << 1 << 0 << 1
        << QStringList{QStringLiteral("час (time_limit) «0»"), QStringLiteral("хоча б одна хвилина")};
    QTest::newRow("section number of another file")
        << "section_number_mismatch" << 1 << 0 << 1 << QStringList{QStringLiteral("у полі «section» стоїть 2")};
    QTest::newRow("misspelt field") << "unknown_field" << 1 << 1 << 2
                                    << QStringList{QStringLiteral("невідоме поле «opitons»"),
                                                   QStringLiteral("немає поля «options»")};
    QTest::newRow("field of another kind")
        << "field_of_other_kind" << 1 << 1 << 1
        << QStringList{QStringLiteral("поле «rows» не буває в завданні виду single")};
    QTest::newRow("unknown kind") << "unknown_kind" << 1 << 1 << 1
                                  << QStringList{QStringLiteral("невідомий вид відповіді «choice»")};
    QTest::newRow("not YAML") << "not_yaml" << 1 << 0 << 1 << QStringList{QStringLiteral("це не правильний YAML")};
}

void TestPackBuilder::refusals()
{
    QFETCH(QString, fixture);
    QFETCH(int, section);
    QFETCH(int, task);
    QFETCH(int, count);
    QFETCH(QStringList, says);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("content-src"));
    QVERIFY(QDir().mkpath(source + QStringLiteral("/sections")));
    QVERIFY(QFile::copy(Data + QStringLiteral("/broken/") + fixture + QStringLiteral(".yaml"),
                        source + QStringLiteral("/sections/s%1.yaml").arg(section)));
    const QString portable = dir.filePath(QStringLiteral("portable"));
    const Run run = runBuilder({source, portable});

    QCOMPARE(run.exitCode, 1);
    const QStringList refusals = run.refusals();
    QVERIFY2(refusals.size() == count, qPrintable(run.output));
    const QString place = task > 0 ? QStringLiteral("sections/s%1.yaml, завдання %2").arg(section).arg(task)
                                   : QStringLiteral("sections/s%1.yaml").arg(section);
    for (const QString &text : says) {
        bool found = false;
        for (const QString &line : refusals)
            found = found
                    || (line.contains(text) && line.contains(place)
                        && (task > 0 || !line.contains(QStringLiteral(", завдання"))));
        QVERIFY2(found, qPrintable(QStringLiteral("«%1» at «%2» in:\n%3").arg(text, place, run.output)));
    }
    // A refused pack is not written at all.
    QVERIFY(!QFileInfo::exists(portable));
}

void TestPackBuilder::namesEveryProblemInOneRun()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("content-src"));
    QVERIFY(QDir().mkpath(source + QStringLiteral("/sections")));
    QVERIFY(QFile::copy(Data + QStringLiteral("/broken/two_problems.yaml"),
                        source + QStringLiteral("/sections/s1.yaml")));
    QVERIFY(QFile::copy(Data + QStringLiteral("/broken/grid_key_letter.yaml"),
                        source + QStringLiteral("/sections/s5.yaml")));
    const Run run = runBuilder({source, dir.filePath(QStringLiteral("portable"))});
    QCOMPARE(run.exitCode, 1);
    const QStringList refusals = run.refusals();
    QCOMPARE(refusals.size(), 3);
    QVERIFY2(refusals.at(0).contains(QStringLiteral("sections/s1.yaml, завдання 1"))
                 && refusals.at(0).contains(QStringLiteral("немає поля «key»")),
             qPrintable(run.output));
    QVERIFY2(refusals.at(1).contains(QStringLiteral("sections/s1.yaml, завдання 2"))
                 && refusals.at(1).contains(QStringLiteral("не вміщується")),
             qPrintable(run.output));
    QVERIFY2(refusals.at(2).contains(QStringLiteral("sections/s5.yaml, завдання 6")), qPrintable(run.output));
    QVERIFY(run.output.contains(QStringLiteral("Пакет вмісту не зібрано: 3 помилки.")));
}

void TestPackBuilder::answerKeyForms_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");    // empty: refused
    QTest::addColumn<QString>("problem"); // part of the reason

    const int single = int(AnswerKind::Single);
    const int multiple = int(AnswerKind::Multiple);
    const int grid = int(AnswerKind::Grid);
    const int typed = int(AnswerKind::Typed);
    QTest::newRow("single") << single << 4 << "Б"
                            << "Б"
                            << "";
    QTest::newRow("single of five, blanks around") << single << 5 << " Д "
                                                   << "Д"
                                                   << "";
    QTest::newRow("multiple А and В") << multiple << 4 << "А В"
                                      << "А   В"
                                      << "";
    QTest::newRow("multiple in any order") << multiple << 5 << "В А"
                                           << "А   В"
                                           << "";
    QTest::newRow("multiple, last box alone") << multiple << 5 << "Д"
                                              << "Д"
                                              << "";
    QTest::newRow("multiple Б Г Д without blanks") << multiple << 5 << "БГД"
                                                   << "Б   Г Д"
                                                   << "";
    QTest::newRow("multiple, all four") << multiple << 4 << "А Б В Г"
                                        << "А Б В Г"
                                        << "";
    QTest::newRow("grid 54") << grid << 54 << "БАГВА"
                             << "Б А Г В А"
                             << "";
    QTest::newRow("grid 44") << grid << 44 << "Г В Б А"
                             << "Г В Б А"
                             << "";
    QTest::newRow("grid 53, odd blanks") << grid << 53 << " В  А Б Б А"
                                         << "В А Б Б А"
                                         << "";
    QTest::newRow("grid 52") << grid << 52 << "А Б Б А Б"
                             << "А Б Б А Б"
                             << "";
    QTest::newRow("typed, trimmed") << typed << 0 << "  весна "
                                    << "весна"
                                    << "";
    QTest::newRow("typed keeps case and signs") << typed << 0 << "Київ-2"
                                                << "Київ-2"
                                                << "";

    QTest::newRow("single beyond its letters") << single << 4 << "Д"
                                               << ""
                                               << "літери «Д» немає";
    QTest::newRow("single in lower case") << single << 4 << "б"
                                          << ""
                                          << "мала літера";
    QTest::newRow("single in a Latin letter") << single << 4 << "A"
                                              << ""
                                              << "латинська";
    QTest::newRow("single empty") << single << 4 << " "
                                  << ""
                                  << "порожня";
    QTest::newRow("multiple with a letter twice") << multiple << 4 << "А А"
                                                  << ""
                                                  << "записано двічі";
    QTest::newRow("grid 54 short") << grid << 54 << "А Б В"
                                   << ""
                                   << "5 літер";
    QTest::newRow("grid 44 long") << grid << 44 << "А Б В Г А"
                                  << ""
                                  << "4 літери";
    QTest::newRow("grid 52 with В") << grid << 52 << "А Б В А Б"
                                    << ""
                                    << "літери «В» немає";
    QTest::newRow("layout no grid has") << grid << 45 << "А Б В Г"
                                        << ""
                                        << "розкладки";
}

void TestPackBuilder::answerKeyForms()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(QString, key);
    QFETCH(QString, line);
    QFETCH(QString, problem);
    const AnswerKey::KeyLine result = AnswerKey::fileLine(AnswerKind(kind), layout, key);
    QCOMPARE(result.line, line);
    if (problem.isEmpty())
        QCOMPARE(result.problem, QString());
    else
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
}

void TestPackBuilder::gifRoundTrip_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("exact");

    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(qRgb(10, 20, 30));
    QTest::newRow("one pixel") << one << true;

    QImage twoColours(3, 1, QImage::Format_RGB32);
    twoColours.setPixel(0, 0, qRgb(0, 0, 0));
    twoColours.setPixel(1, 0, qRgb(255, 255, 255));
    twoColours.setPixel(2, 0, qRgb(0, 0, 0));
    QTest::newRow("two colours") << twoColours << true;

    QImage solid(400, 300, QImage::Format_RGB32);
    solid.fill(qRgb(192, 192, 192));
    QTest::newRow("one colour, long runs") << solid << true;

    // 256 colours at random fill the code table many times over: wide codes
    // and table resets must decode exactly.
    QRandomGenerator random(20240901);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, int(random.bounded(256)), 255 - i));
    QImage noise(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, palette.at(int(random.bounded(256))));
    QTest::newRow("256 colours at random") << noise << true;

    QImage few(257, 131, QImage::Format_RGB32);
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x)
            few.setPixel(x, y, palette.at((x / 7 + y / 3) % 5));
    QTest::newRow("five colours in bands, odd size") << few << true;

    QImage gradient(300, 100, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x % 256, y * 2, (x + y) % 256));
    QTest::newRow("more than 256 colours") << gradient << false;
}

void TestPackBuilder::gifRoundTrip()
{
    QFETCH(QImage, image);
    QFETCH(bool, exact);
    const QByteArray gif = GifWriter::encode(image);
    QVERIFY(gif.startsWith("GIF89a"));
    QVERIFY(gif.endsWith(";"));
    const QImage decoded = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded.size(), image.size());
    if (exact)
        QCOMPARE(decoded, image.convertToFormat(QImage::Format_RGB32));
    else
        QVERIFY(differingPixels(decoded, image) < image.width() * image.height() / 50);
}

void TestPackBuilder::shapesAgreeWithTheAnswerSheet()
{
    for (int section : {1, 2, 3, 4, 5, 9}) {
        const SectionLayout *layout = sheetLayoutOf(section);
        QVERIFY(layout);
        int last = 0;
        for (const LayoutRow &row : layout->Rows) {
            for (int task = row.FirstTask; task <= row.LastTask; ++task) {
                const std::optional<TaskShape> shape = SheetShapes::expected(section, task);
                QVERIFY(shape);
                const TaskShape sheet = row.Kind == PanelKind::GridCell
                                            ? TaskShape{AnswerKind::Grid, row.Rows * 10 + row.Letters}
                                            : TaskShape{AnswerKind::Single, row.Letters};
                QVERIFY2(*shape == sheet, qPrintable(QStringLiteral("section %1 task %2").arg(section).arg(task)));
            }
            last = std::max(last, row.LastTask);
        }
        QCOMPARE(SheetShapes::cellCount(section), last);
        QVERIFY(!SheetShapes::expected(section, last + 1));
    }
    for (int section : {0, 6, 7, 8, 10})
        QVERIFY(!SheetShapes::isSection(section));
}

QTEST_MAIN(TestPackBuilder)
#include "tst_packbuilder.moc"
