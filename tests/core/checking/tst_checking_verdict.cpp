#include "core/checking/Verdict.h"

#include <QTest>

class TestCheckingVerdict : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void bands_data();
    void bands();
};

void TestCheckingVerdict::texts_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("runMode");
    QTest::addColumn<QString>("text");

    QTest::newRow("control, best")
        << 0 << 1
        << QStringLiteral(
               "Відмінно! Ви виконали тест на дуже високому рівні. Ви ґрунтовно підготовлені до зовнішнього незалежного оцінювання з опрацьованих розділів.");
    QTest::newRow("control, good")
        << 1 << 1
        << QStringLiteral(
               "Добре! Ви виконали тест на високому рівні. Ви достатньо підготовлені до зовнішнього незалежного оцінювання з опрацьованих розділів.");
    QTest::newRow("control, fair")
        << 2 << 1
        << QStringLiteral(
               "Непоганий результат! Ви виконали тест на достатньому рівні. Тренуйтесь, якщо бажаєте досягнути більшого.");
    QTest::newRow("control, middle")
        << 3 << 1
        << QStringLiteral(
               "Ви набрали менше половини з максимальної кількості балів. Це середній рівень. Уникайте необдуманих відповідей. Вам потрібно уважно опрацювати матеріал розділів. Зверніться до довідника.");
    QTest::newRow("control, poor")
        << 4 << 1
        << QStringLiteral(
               "Поганий результат! Ви виконали тест на низькому рівні. Вам потрібно більш уважно опрацювати матеріал поданих розділів. Зверніться до довідника.");
    QTest::newRow("section, best")
        << 0 << 0
        << QStringLiteral(
               "Відмінно! Ви виконали тест на дуже високому рівні. Ви ґрунтовно підготовлені до зовнішнього незалежного оцінювання з цього розділу.");
    QTest::newRow("section, good")
        << 1 << 0
        << QStringLiteral(
               "Добре! Ви виконали тест на високому рівні. Ви достатньо підготовлені до зовнішнього незалежного оцінювання з цього розділу.");
    QTest::newRow("section, fair")
        << 2 << 0
        << QStringLiteral(
               "Непоганий результат! Ви виконали тест на достатньому рівні. Тренуйтесь, якщо бажаєте досягнути більшого.");
    QTest::newRow("section, middle")
        << 3 << 0
        << QStringLiteral(
               "Ви набрали менше половини з максимальної кількості балів. Це середній рівень. Уникайте необдуманих відповідей. Вам потрібно уважно опрацювати матеріал цього розділу. Зверніться до довідника.");
    QTest::newRow("section, poor")
        << 4 << 0
        << QStringLiteral(
               "Поганий результат! Ви виконали тест на низькому рівні. Вам потрібно більш уважно опрацювати матеріал цього розділу. Зверніться до довідника.");
}

void TestCheckingVerdict::texts()
{
    QFETCH(int, band);
    QFETCH(int, runMode);
    QFETCH(QString, text);
    QCOMPARE(verdictText(band, runMode), text);
}

void TestCheckingVerdict::bands_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("maxPoints");
    QTest::addColumn<int>("runMode");
    QTest::addColumn<int>("band"); // -1: no text
    QTest::addColumn<bool>("hideImage69");
    QTest::addColumn<bool>("showImage70");

    QTest::newRow("control 57/63, just over 90 %") << 57 << 63 << 1 << 0 << true << true;
    QTest::newRow("control 55/63") << 55 << 63 << 1 << 1 << true << true;
    QTest::newRow("control 37/71") << 37 << 71 << 1 << 2 << true << true;
    QTest::newRow("control 63/63") << 63 << 63 << 1 << 0 << true << true;
    QTest::newRow("section 27/30, exactly 90 %") << 27 << 30 << 0 << 1 << false << false;
    QTest::newRow("section 30/30") << 30 << 30 << 0 << 0 << true << false;
    QTest::newRow("section 0/30") << 0 << 30 << 0 << 4 << false << false;
    QTest::newRow("section 37/71, just over 52 %") << 37 << 71 << 0 << 2 << false << false;
    QTest::newRow("section 24/30, exactly 80 %") << 24 << 30 << 0 << 2 << false << false;
    QTest::newRow("section 13/25, exactly 52 %") << 13 << 25 << 0 << 3 << false << false;
    QTest::newRow("section 10/30, just over 30 %") << 10 << 30 << 0 << 3 << false << false;
    QTest::newRow("section 9/30, exactly 30 %") << 9 << 30 << 0 << 4 << false << false;
    QTest::newRow("fifth entry 29/29") << 29 << 29 << 2 << 0 << true << false;
    QTest::newRow("fifth entry 24/29") << 24 << 29 << 2 << 1 << false << false;
    QTest::newRow("no maximum, one section") << 0 << 0 << 0 << -1 << false << false;
    QTest::newRow("no maximum, control") << 0 << 0 << 1 << -1 << true << true;
    QTest::newRow("unknown run mode at full points") << 30 << 30 << 3 << -1 << false << false;
}

void TestCheckingVerdict::bands()
{
    QFETCH(int, points);
    QFETCH(int, maxPoints);
    QFETCH(int, runMode);
    QFETCH(int, band);
    QFETCH(bool, hideImage69);
    QFETCH(bool, showImage70);

    const Verdict verdict = chooseVerdict(points, maxPoints, runMode);
    QCOMPARE(verdict.Text.has_value(), band >= 0);
    if (band >= 0)
        QCOMPARE(*verdict.Text, verdictText(band, runMode == 1 ? 1 : 0));
    QCOMPARE(!verdict.offerWorkOnMistakes, hideImage69);
    QCOMPARE(verdict.offerBackToMain, showImage70);
}

QTEST_GUILESS_MAIN(TestCheckingVerdict)
#include "tst_checking_verdict.moc"
