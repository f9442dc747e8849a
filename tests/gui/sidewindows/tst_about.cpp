#include "Find.h"
#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "core/content/Credits.h"
#include "gui/sidewindows/BlankWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

static const QString CreditsFile = QStringLiteral("sourcer/credits.txt");

static QByteArray credits(const QStringList &lines)
{
    return cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

static QStringList fullCredits(const QString &author = QStringLiteral("Коваленко Марія Петрівна"))
{
    return {QStringLiteral("# автори цього набору"),
            QStringLiteral("group: Під загальною редакцією"),
            QStringLiteral("name: Бондар Олег Іванович"),
            QStringLiteral("about: кандидат філологічних наук, методист"),
            QStringLiteral("group: Автор"),
            QStringLiteral("name: ") + author,
            QStringLiteral("about: учителька української мови та літератури вищої категорії"),
            QStringLiteral("group: Педагогічний дизайн"),
            QStringLiteral("name: Лисенко Ганна"),
            QStringLiteral("about: будова розділів і порядок завдань"),
            QStringLiteral("name: Мельник Тарас"),
            QStringLiteral("about: вигляд вікон і бланка"),
            QStringLiteral("group: Експерт-тестолог"),
            QStringLiteral("name: Ткаченко Ірина"),
            QStringLiteral("about: перевірка ключів")};
}

static QLabel *label(AboutWindow *about, int number)
{
    return about->findChild<QLabel *>(QStringLiteral("Label%1").arg(number));
}

class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void places_data();
    void places();
    void creditsComeFromThePack();
    void creditsAreReadAtEveryShow();
    void missingFileNamesNobody();
    void fewerGroupsLeaveTheRestEmpty();
    void blankWindowIsNeverShown();
};

void TestAbout::places_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size"); // empty: sized to its text
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    struct Row {
        QPoint place;
        QSize size;
        int pixels;
        bool bold;
        const char16_t *text;
    };
    const Row rows[] = {
        {{16, 8}, {}, 16, true, u"Під загальною редакцією"},
        {{50, 29}, {}, 13, true, u"Бондар Олег Іванович"},
        {{50, 46}, {381, 43}, 11, false, u"кандидат філологічних наук, методист"},
        {{16, 77}, {}, 16, true, u"Автор"},
        {{48, 104}, {}, 13, true, u"Коваленко Марія Петрівна"},
        {{48, 120}, {383, 65}, 11, false, u"учителька української мови та літератури вищої категорії"},
        {{16, 191}, {}, 16, true, u"Педагогічний дизайн"},
        {{49, 216}, {}, 13, true, u"Лисенко Ганна"},
        {{48, 234}, {355, 39}, 11, false, u"будова розділів і порядок завдань"},
        {{49, 280}, {}, 13, true, u"Мельник Тарас"},
        {{49, 298}, {394, 39}, 11, false, u"вигляд вікон і бланка"},
        {{16, 344}, {}, 16, true, u"Експерт-тестолог"},
        {{49, 366}, {}, 13, true, u"Ткаченко Ірина"},
        {{48, 383}, {311, 26}, 11, false, u"перевірка ключів"},
    };
    int number = 1;
    for (const Row &row : rows) {
        QTest::addRow("Label%d", number) << number << row.place << row.size << row.pixels << row.bold
                                         << QString::fromUtf16(row.text);
        ++number;
    }
}

void TestAbout::places()
{
    QFETCH(int, number);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    ProgramFixture fx;
    fx.pack.write(CreditsFile, credits(fullCredits()));
    fx.start();
    QTest::mouseClick(Find::picture(fx.program->mainWindow(), "Image9"), Qt::LeftButton);
    ProgramFixture::settle();
    AboutWindow *about = &fx.program->aboutWindow();
    QVERIFY(about->isVisible());
    QCOMPARE(fx.program->activation().active(), about);
    QCOMPARE(about->size(), QSize(459, 419));
    QCOMPARE(about->windowTitle(), QStringLiteral("Про авторів"));
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(about->findChildren<QLabel *>().size(), 14);

    QLabel *l = label(about, number);
    QVERIFY(l);
    QVERIFY(l->isVisible());
    QCOMPARE(l->pos(), place);
    if (size.isValid()) {
        QCOMPARE(l->size(), size);
        QVERIFY(l->wordWrap());
    } else {
        QVERIFY(l->geometry().right() < 459);
    }
    QCOMPARE(l->font().pixelSize(), pixels);
    QCOMPARE(l->font().bold(), bold);
    QCOMPARE(l->text(), text);
    // The description fits its place.
    if (size.isValid())
        QVERIFY(l->heightForWidth(size.width()) <= size.height());
}

void TestAbout::creditsComeFromThePack()
{
    ProgramFixture fx;
    fx.pack.write(CreditsFile, credits(fullCredits(QStringLiteral("Ґудзь Євгенія"))));
    fx.start();
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(&fx.program->aboutWindow(), 5)->text(), QStringLiteral("Ґудзь Євгенія"));
    QVERIFY(fx.log->errors.isEmpty());
}

void TestAbout::creditsAreReadAtEveryShow()
{
    ProgramFixture fx;
    fx.pack.write(CreditsFile, credits(fullCredits(QStringLiteral("Перша Авторка"))));
    fx.start();
    AboutWindow *about = &fx.program->aboutWindow();
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 5)->text(), QStringLiteral("Перша Авторка"));

    // Shown again while open: only brought to the front.
    fx.pack.write(CreditsFile, credits(fullCredits(QStringLiteral("Друга Авторка"))));
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 5)->text(), QStringLiteral("Перша Авторка"));

    about->useCloseBox();
    ProgramFixture::settle();
    QVERIFY(!about->isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 5)->text(), QStringLiteral("Друга Авторка"));
}

void TestAbout::missingFileNamesNobody()
{
    ProgramFixture fx;
    fx.pack.remove(CreditsFile);
    fx.start();
    AboutWindow *about = &fx.program->aboutWindow();
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 1)->text(), QStringLiteral("Під загальною редакцією"));
    QCOMPARE(label(about, 4)->text(), QStringLiteral("Автор"));
    QCOMPARE(label(about, 7)->text(), QStringLiteral("Педагогічний дизайн"));
    QCOMPARE(label(about, 12)->text(), QStringLiteral("Експерт-тестолог"));
    QCOMPARE(label(about, 2)->text(), QStringLiteral("Відомості про авторів не знайдено."));
    QVERIFY(label(about, 2)->isVisible());
    for (int n : {3, 5, 6, 8, 9, 10, 11, 13, 14}) {
        QVERIFY2(label(about, n)->text().isEmpty(), qPrintable(label(about, n)->text()));
        QVERIFY(!label(about, n)->isVisible());
    }
    QVERIFY(fx.log->errors.isEmpty());

    // A file that was there before and is gone now leaves no old names behind.
    about->useCloseBox();
    fx.pack.write(CreditsFile, credits(fullCredits()));
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 2)->text(), QStringLiteral("Бондар Олег Іванович"));
    about->useCloseBox();
    fx.pack.remove(CreditsFile);
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 2)->text(), QStringLiteral("Відомості про авторів не знайдено."));
    QVERIFY(label(about, 5)->text().isEmpty());
}

void TestAbout::fewerGroupsLeaveTheRestEmpty()
{
    ProgramFixture fx;
    fx.pack.write(CreditsFile, credits({QStringLiteral("group: Автор"), QStringLiteral("name: Іваненко Іван"),
                                        QStringLiteral("about: учитель")}));
    fx.start();
    AboutWindow *about = &fx.program->aboutWindow();
    fx.program->showAbout();
    ProgramFixture::settle();
    QCOMPARE(label(about, 1)->text(), QStringLiteral("Автор"));
    QCOMPARE(label(about, 2)->text(), QStringLiteral("Іваненко Іван"));
    QCOMPARE(label(about, 3)->text(), QStringLiteral("учитель"));
    for (int n = 4; n <= 14; ++n)
        QVERIFY2(!label(about, n)->isVisible(), qPrintable(QString::number(n)));
}

void TestAbout::blankWindowIsNeverShown()
{
    ProgramFixture fx;
    fx.start();
    BlankWindow *blank = &fx.program->blankWindow();
    QCOMPARE(blank->size(), QSize(1024, 768));
    QVERIFY(blank->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!blank->isEnabled());
    QCOMPARE(blank->windowTitle(), QStringLiteral("Form3"));
    QCOMPARE(blank->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(blank->findChildren<QWidget *>().isEmpty());

    // Going through the other windows never brings it up.
    fx.program->showAbout();
    ProgramFixture::settle();
    fx.program->aboutWindow().useCloseBox();
    ProgramFixture::settle();
    QVERIFY(!blank->isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
