#include "FixturePack.h"

#include "core/content/Credits.h"

#include <QTest>

// The arrangement as lines: "#n heading" for every shown group, then
// "name | about" for each of its entries.
static QStringList describe(const Credits::Arranged &arranged)
{
    QStringList lines;
    for (std::size_t g = 0; g < arranged.slots.size(); ++g) {
        const Credits::Slot &slot = arranged.slots[g];
        if (!slot.shown)
            continue;
        lines.append(QStringLiteral("#%1 %2").arg(g + 1).arg(slot.heading));
        for (const Credits::Entry &entry : slot.entries)
            lines.append(entry.name + QStringLiteral(" | ") + entry.about);
    }
    return lines;
}

class TestCredits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrange_data();
    void arrange();
    void readsThePacksFile();
    void missingFileCreditsNobody();
};

void TestCredits::arrange_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("problems"); // a fragment of each, in order

    const QStringList fourGroups{
        QStringLiteral("# про авторів"),
        QStringLiteral(""),
        QStringLiteral("group: Під загальною редакцією"),
        QStringLiteral("name: Редакторка О. П."),
        QStringLiteral("about: головна редакторка"),
        QStringLiteral("group: Автор"),
        QStringLiteral("name: Авторка Н. В."),
        QStringLiteral("about: учителька української мови"),
        QStringLiteral("group: Педагогічний дизайн"),
        QStringLiteral("name: Дизайнер перший"),
        QStringLiteral("about: будова розділів"),
        QStringLiteral("name: Дизайнер другий"),
        QStringLiteral("about: вигляд вікон"),
        QStringLiteral("group: Експерт-тестолог"),
        QStringLiteral("name: Експертка М. С."),
        QStringLiteral("about: перевірка ключів"),
    };
    const QStringList fourShown{
        QStringLiteral("#1 Під загальною редакцією"),
        QStringLiteral("Редакторка О. П. | головна редакторка"),
        QStringLiteral("#2 Автор"),
        QStringLiteral("Авторка Н. В. | учителька української мови"),
        QStringLiteral("#3 Педагогічний дизайн"),
        QStringLiteral("Дизайнер перший | будова розділів"),
        QStringLiteral("Дизайнер другий | вигляд вікон"),
        QStringLiteral("#4 Експерт-тестолог"),
        QStringLiteral("Експертка М. С. | перевірка ключів"),
    };
    QTest::newRow("four groups as the window has them") << fourGroups << fourShown << QStringList{};

    QTest::newRow("blanks, comments and key case do not matter")
        << QStringList{QStringLiteral("  # коментар"), QStringLiteral("\t"), QStringLiteral(" Group :  Автор  "),
                       QStringLiteral("NAME:Іваненко І. І.\t"), QStringLiteral("About:  кандидат наук ")}
        << QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Іваненко І. І. | кандидат наук")} << QStringList{};

    QTest::newRow("a colon in the text stays")
        << QStringList{QStringLiteral("group: Автор"), QStringLiteral("name: Іваненко І. І."),
                       QStringLiteral("about: фах: філологія")}
        << QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Іваненко І. І. | фах: філологія")} << QStringList{};

    QTest::newRow("several about lines make one description")
        << QStringList{QStringLiteral("group: Автор"), QStringLiteral("name: Іваненко І. І."),
                       QStringLiteral("about: кандидат педагогічних наук,"), QStringLiteral("about: доцент")}
        << QStringList{QStringLiteral("#1 Автор"),
                       QStringLiteral("Іваненко І. І. | кандидат педагогічних наук, доцент")}
        << QStringList{};

    QTest::newRow("an entry without description")
        << QStringList{QStringLiteral("group: Автор"), QStringLiteral("name: Іваненко І. І.")}
        << QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Іваненко І. І. | ")} << QStringList{};

    QTest::newRow("fewer groups leave the other places empty")
        << QStringList{QStringLiteral("group: Автор"), QStringLiteral("name: Іваненко І. І."),
                       QStringLiteral("about: учитель"), QStringLiteral("group: Експерт-тестолог")}
        << QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Іваненко І. І. | учитель"),
                       QStringLiteral("#2 Експерт-тестолог")}
        << QStringList{};

    QTest::newRow("lines that say nothing are reported and skipped")
        << QStringList{QStringLiteral("name: Без групи"),      QStringLiteral("group: Автор"),
                       QStringLiteral("about: без імені"),     QStringLiteral("просто текст"),
                       QStringLiteral("email: a@b.c"),         QStringLiteral("name:"),
                       QStringLiteral("name: Іваненко І. І."), QStringLiteral("about: учитель")}
        << QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Іваненко І. І. | учитель")}
        << QStringList{QStringLiteral("рядок 1:"), QStringLiteral("рядок 3:"), QStringLiteral("рядок 4:"),
                       QStringLiteral("рядок 5: невідомий ключ «email»"), QStringLiteral("рядок 6:")};

    QStringList crowded = fourGroups;
    crowded.insert(5, QStringLiteral("name: Друга редакторка"));
    crowded.insert(14, QStringLiteral("name: Дизайнер третій"));
    crowded.append({QStringLiteral("group: Коректор"), QStringLiteral("name: Хтось")});
    QTest::newRow("what does not fit the window is reported")
        << crowded << fourShown
        << QStringList{QStringLiteral("«Під загальною редакцією» місце лише для одного запису"),
                       QStringLiteral("«Педагогічний дизайн» місце лише для двох записів"),
                       QStringLiteral("«Коректор» не вміщується")};

    const QStringList nothing{QStringLiteral("#1 Під загальною редакцією"),
                              QStringLiteral("Відомості про авторів не знайдено. | "), QStringLiteral("#2 Автор"),
                              QStringLiteral("#3 Педагогічний дизайн"), QStringLiteral("#4 Експерт-тестолог")};
    QTest::newRow("an empty file names nobody") << QStringList{} << nothing << QStringList{};
    QTest::newRow("comments only name nobody")
        << QStringList{QStringLiteral("# group: Автор")} << nothing << QStringList{};
}

void TestCredits::arrange()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, problems);
    const Credits::Arranged arranged = Credits::arrange(Credits::parse(file));
    QCOMPARE(describe(arranged), shown);
    QCOMPARE(arranged.problems.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(arranged.problems.at(i).contains(problems.at(i)), qPrintable(arranged.problems.at(i)));
    for (std::size_t g = 0; g < arranged.slots.size(); ++g)
        QVERIFY(arranged.slots[g].entries.size() <= Credits::EntriesPerGroup[g]);
}

void TestCredits::readsThePacksFile()
{
    FixturePack pack;
    pack.write(
        QStringLiteral("sourcer/credits.txt"),
        cp1251(QStringLiteral("# автори\r\ngroup: Автор\r\nname: Ґалаґан Є. Ї.\r\nabout: учитель «гімназії» №1\r\n")));
    const Credits::Arranged arranged = Credits::load(ContentRoot(pack.path()));
    QCOMPARE(describe(arranged),
             (QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Ґалаґан Є. Ї. | учитель «гімназії» №1")}));
    QVERIFY(arranged.problems.isEmpty());

    // A pack made on Windows may spell the name in capitals.
    pack.remove(QStringLiteral("sourcer/credits.txt"));
    pack.write(QStringLiteral("sourcer/CREDITS.TXT"), cp1251(QStringLiteral("group: Автор\nname: Шевчук Т.\n")));
    QCOMPARE(describe(Credits::load(ContentRoot(pack.path()))),
             (QStringList{QStringLiteral("#1 Автор"), QStringLiteral("Шевчук Т. | ")}));
}

void TestCredits::missingFileCreditsNobody()
{
    FixturePack pack;
    pack.remove(QStringLiteral("sourcer/credits.txt"));
    const Credits::Arranged arranged = Credits::load(ContentRoot(pack.path()));
    QCOMPARE(describe(arranged), describe(Credits::arrange(Credits::Parsed{})));
    QCOMPARE(arranged.slots[0].entries.size(), 1);
    QCOMPARE(arranged.slots[0].entries.first().name, Credits::NotFoundLine);
    QStringList headings;
    for (const Credits::Slot &slot : arranged.slots) {
        QVERIFY(slot.shown);
        headings.append(slot.heading);
    }
    QCOMPARE(headings, Credits::defaultHeadings());
}

QTEST_MAIN(TestCredits)
#include "tst_credits.moc"
