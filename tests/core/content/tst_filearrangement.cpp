#include "core/content/ContentFiles.h"
#include "core/content/FileArrangement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where content, state and reports are, from the folders a start finds.
class TestFileArrangement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrangement_data();
    void arrangement();
    void stateFolderStartsAsThePackDoes();

private:
    static void makePack(const QString &folder)
    {
        for (const char *sub : {"otbor", "sourcer", "pict"})
            QVERIFY(QDir().mkpath(folder + u'/' + QLatin1String(sub)));
    }
};

void TestFileArrangement::arrangement_data()
{
    QTest::addColumn<QStringList>("packs"); // of: program, installed, chosen, lame (no pict)
    QTest::addColumn<QString>("chosen");    // program, installed, chosen, lame, or nothing
    QTest::addColumn<bool>("writable");     // whether the content's otbor takes files
    QTest::addColumn<QString>("content");   // which folder, or "" for a failure
    QTest::addColumn<bool>("stateInUserData");
    QTest::addColumn<QString>("message");

    QTest::newRow("portable") << QStringList{"program", "installed"} << QString() << true << "program" << false
                              << QString();
    QTest::newRow("portable, read-only") << QStringList{"program"} << QString() << false << "program" << true
                                         << QString();
    QTest::newRow("installed") << QStringList{"installed"} << QString() << true << "installed" << true << QString();
    QTest::newRow("a teacher's pack") << QStringList{"program", "chosen"} << "chosen" << true << "chosen" << false
                                      << QString();
    QTest::newRow("not a pack") << QStringList{"program", "lame"} << "lame" << true << QString() << false
                                << "не є пакетом навчальних матеріалів";
    QTest::newRow("nothing found") << QStringList{} << QString() << true << QString() << false
                                   << "Не знайдено навчальних матеріалів";
}

void TestFileArrangement::arrangement()
{
    QFETCH(QStringList, packs);
    QFETCH(QString, chosen);
    QFETCH(bool, writable);
    QFETCH(QString, content);
    QFETCH(bool, stateInUserData);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const auto folder = [&dir](const QString &name) { return dir.filePath(name); };
    for (const QString &pack : packs) {
        makePack(folder(pack));
        if (pack == QStringLiteral("lame"))
            QVERIFY(QDir(folder(pack)).rmdir(QStringLiteral("pict")));
    }
    QDir().mkpath(folder(QStringLiteral("program")));
    const ArrangementPlaces places{folder(QStringLiteral("program")), chosen.isEmpty() ? QString() : folder(chosen),
                                   folder(QStringLiteral("installed")), folder(QStringLiteral("data"))};
    const Result<FileArrangement> arranged = arrangeFiles(places, [writable](const QString &) { return writable; });

    if (content.isEmpty()) {
        QVERIFY(!arranged);
        QVERIFY2(arranged.failure().text().contains(message), qPrintable(arranged.failure().text()));
        return;
    }
    QVERIFY2(arranged, qPrintable(arranged ? QString() : arranged.failure().text()));
    QCOMPARE(arranged->contentFolder, folder(content));
    QCOMPARE(arranged->stateFolder, stateInUserData ? folder(QStringLiteral("data")) : folder(content));
    QCOMPARE(arranged->reportRoot, stateInUserData ? QString() : folder(content));
}

void TestFileArrangement::stateFolderStartsAsThePackDoes()
{
    QTemporaryDir dir;
    const QString pack = dir.filePath(QStringLiteral("pack"));
    makePack(pack);
    QFile solved(pack + QStringLiteral("/otbor/vybor.txt"));
    QVERIFY(solved.open(QIODevice::WriteOnly));
    solved.write("0000\r\n");
    solved.close();
    QFile::setPermissions(solved.fileName(), QFile::ReadOwner | QFile::ReadOther);
    const FileArrangement arrangement{pack, dir.filePath(QStringLiteral("data")), {}};

    QVERIFY(prepareStateFolder(arrangement).ok());
    const ContentFiles files(ContentRoot(pack), ContentRoot(arrangement.stateFolder));
    QCOMPARE(files.readSolvedMap()->text(), QStringLiteral("0000"));
    // The user's copy takes writes; the pack's stays as it was.
    QVERIFY(files.writeSolvedMap(SolvedMap(QStringLiteral("1000"))).ok());
    QCOMPARE(files.readSolvedMap()->text(), QStringLiteral("1000"));
    QFile original(solved.fileName());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), QByteArray("0000\r\n"));

    // A second start keeps what the user's copy holds.
    QVERIFY(prepareStateFolder(arrangement).ok());
    QCOMPARE(files.readSolvedMap()->text(), QStringLiteral("1000"));
}

QTEST_GUILESS_MAIN(TestFileArrangement)
#include "tst_filearrangement.moc"
