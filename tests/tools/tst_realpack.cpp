// The pack built from the real sources in content-src, as the program will
// read it: every section loads, every task's pictures are there, and the
// tasks of a section add up to the maximum its answer sheet shows.

#include "core/checking/Checking.h"
#include "core/content/ContentFiles.h"
#include "core/content/TextFile.h"
#include "core/text/Numbers.h"
#include "core/exam/TestRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestRealPack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sectionLoadsAndScores_data();
    void sectionLoadsAndScores();
    void readingTextsAndPictureWindow();

private:
    QTemporaryDir m_dir;
    QString m_pack;
};

void TestRealPack::initTestCase()
{
    const QString sources = QStringLiteral(ZNO_CONTENT_SRC);
    QStringList missing;
    for (int section : {1, 2, 3, 4, 5, 9})
        if (!QFileInfo::exists(QStringLiteral("%1/sections/s%2.yaml").arg(sources).arg(section)))
            missing.append(QStringLiteral("s%1.yaml").arg(section));
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("content-src is not complete yet (no %1)").arg(missing.join(u' '))));

    QVERIFY(m_dir.isValid());
    m_pack = m_dir.filePath(QStringLiteral("portable"));
    QProcess builder;
    builder.setProcessChannelMode(QProcess::MergedChannels);
    builder.start(QStringLiteral(ZNO_PACKBUILDER),
                  {QStringLiteral("--strict"), sources, m_pack, QStringLiteral("--picture-window"),
                   m_dir.filePath(QStringLiteral("picture-window.png"))});
    QVERIFY(builder.waitForFinished(300000));
    const QString output = QString::fromUtf8(builder.readAll());
    QVERIFY2(builder.exitStatus() == QProcess::NormalExit && builder.exitCode() == 0, qPrintable(output));
}

void TestRealPack::sectionLoadsAndScores_data()
{
    QTest::addColumn<int>("section");
    for (int section : {1, 2, 3, 4, 5, 9})
        QTest::addRow("section %d", section) << section;
}

void TestRealPack::sectionLoadsAndScores()
{
    QFETCH(int, section);
    const ContentRoot root(m_pack);
    const ContentFiles files(root);
    TestRun run;
    run.SectionNumber = section;
    const Status loaded = files.loadTaskList(section, run);
    QVERIFY2(loaded.ok(), loaded.ok() ? "" : qPrintable(loaded.failure().text()));

    // The launch reads its header from a list of its own for section 5.
    const Result<ListHeader> header = files.readListHeader(ContentNames::launchListFile(section));
    QVERIFY(header.ok());
    QCOMPARE(header->TimeLimitText, run.TimeLimitText);
    QCOMPARE(header->TaskCount, run.TaskCount);
    QVERIFY(!run.TimeLimitText.startsWith(u'0'));
    QVERIFY(Numbers::wholeNumber(run.TimeLimitText).value_or(0) > 0);

    int points = 0;
    const int count = run.usableTaskCount();
    QVERIFY(count > 0 && count <= MaxTasks);
    for (int n = 1; n <= count; ++n) {
        const TaskSlot &task = run.slot(n);
        const QString where = QStringLiteral("section %1 task %2").arg(section).arg(n);
        if (task.Kind == QLatin1String("t"))
            points += 1;
        else if (task.Kind == QLatin1String("s") && (task.Layout == 54 || task.Layout == 53 || task.Layout == 52))
            points += 5;
        else if (task.Kind == QLatin1String("s") && task.Layout == 44)
            points += 4;
        else
            QFAIL(qPrintable(where + QStringLiteral(": kind %1, layout %2").arg(task.Kind).arg(task.Layout)));

        QCOMPARE(task.Picture, QStringLiteral("%1\\a_%2.jpg").arg(section).arg(n));
        QCOMPARE(task.MistakePicture, task.Picture);
        QVERIFY2(!task.AnswerKey.trimmed().isEmpty(), qPrintable(where));
        QVERIFY2(!task.MistakeTitle.isEmpty() && task.MistakeTitle.size() <= 22, qPrintable(where));
        QVERIFY2(!task.RevisionTopic.isEmpty() && !task.Heading.isEmpty(), qPrintable(where));

        const Result<QString> picture = root.locate(ContentNames::ContentFolder + task.Picture);
        QVERIFY2(picture.ok(), qPrintable(where));
        const QImage image(picture.value());
        QCOMPARE(image.width(), 700);
        QVERIFY2(image.height() > 0 && image.height() <= 377, qPrintable(where));

        QString theoryPath = task.MistakePicture;
        theoryPath.replace(u'a', u't');
        const Result<QString> theory = root.locate(ContentNames::ContentFolder + theoryPath);
        QVERIFY2(theory.ok(), qPrintable(where));
        const QImage theoryImage(theory.value());
        QVERIFY2(theoryImage.width() > 0 && theoryImage.width() <= 730, qPrintable(where));
    }
    const std::optional<int> maximum = sectionMaxPoints(section);
    QVERIFY(maximum);
    QCOMPARE(points, *maximum);

    const Result<TextLines> closing = TextFile::read(root, QStringLiteral("sourcer\\%1\\s_1.txt").arg(section));
    QVERIFY(closing.ok());
    QVERIFY(closing->count() > 0);
}

void TestRealPack::readingTextsAndPictureWindow()
{
    const ContentRoot root(m_pack);
    for (int section : {5, 9}) {
        const Result<TextLines> text = TextFile::read(root, QStringLiteral("sourcer\\%1\\text.txt").arg(section));
        QVERIFY(text.ok());
        QVERIFY(text->count() > 0);
    }
    const QImage picture(m_dir.filePath(QStringLiteral("picture-window.png")));
    QCOMPARE(picture.size(), QSize(700, 323));
}

QTEST_MAIN(TestRealPack)
#include "tst_realpack.moc"
