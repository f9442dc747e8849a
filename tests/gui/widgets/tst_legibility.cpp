#include "Find.h"
#include "TestWindowDriver.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/widgets/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString UkrainianLetters = QStringLiteral("АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ"
                                                "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя’'№");

// The demo pack's credits, the longest the about window shows.
QByteArray demoCredits()
{
    QFile file(QStringLiteral(ZNO_DEMO_CREDITS));
    return file.open(QIODevice::ReadOnly) ? cp1251(QString::fromUtf8(file.readAll())) : QByteArray();
}

// A task of the control test with its own heading.
QByteArray taskWithHeading(const QString &heading)
{
    return cp1251(QStringLiteral("t\r\n4\r\n9\\a_1.jpg\r\nБ\r\n9\\a_1.jpg\r\nПомилка 1\r\nТема 1\r\n") + heading
                  + QStringLiteral("\r\n"));
}

// What OCR reads in a part of a window, enlarged four times as a reader
// leaning towards the screen would see it.
QString readAloud(QWidget &window, const QRect &area)
{
    const QImage shot = window.grab(area).toImage();
    const QImage large = shot.scaled(shot.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("crop.png"));
    if (!large.save(file))
        return {};
    QProcess tesseract;
    tesseract.start(QStringLiteral("tesseract"), {file, QStringLiteral("stdout"), QStringLiteral("-l"),
                                                  QStringLiteral("ukr"), QStringLiteral("--psm"), QStringLiteral("6")});
    if (!tesseract.waitForFinished(60000))
        return {};
    return QString::fromUtf8(tesseract.readAllStandardOutput()).simplified();
}

QRect areaOf(QWidget &window, const QList<QWidget *> &controls)
{
    QRect area;
    for (const QWidget *c : controls)
        area |= QRect(c->mapTo(&window, QPoint(0, 0)), c->size());
    return area.adjusted(-6, -4, 6, 4) & window.rect();
}

// The height a word-wrapped text takes at a width, whatever size its label
// was given (a label never reports less than its own minimum).
int wrappedHeight(const QLabel *label, int width)
{
    QLabel free(label->text());
    free.setFont(label->font());
    free.setWordWrap(true);
    return free.heightForWidth(width);
}

// Where a label's text lies in its parent: the text's own extent, placed
// by the label's alignment.
QRect inkOf(const QLabel *label)
{
    const QRect room = label->contentsRect();
    const QSize extent = label->wordWrap() ? QSize(room.width(), wrappedHeight(label, room.width()))
                                           : label->fontMetrics().size(0, label->text());
    QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), extent.boundedTo(room.size()), room);
    if (label->wordWrap()) {
        int widest = 0;
        for (const QString &line : label->text().split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (widest < room.width() && !(label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
            text.setWidth(widest);
    }
    return text.translated(label->pos()).adjusted(1, 1, -1, -1);
}

// Every text the window shows that leaves its place: runs past its size,
// out of what holds it, or into another text.
QStringList overflowsIn(const QWidget &window)
{
    QStringList faults;
    QList<const QLabel *> texts;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (Find::windowOf(label) == &window && label->isVisibleTo(&window) && !label->text().isEmpty()
            && !label->text().trimmed().isEmpty())
            texts.append(label);
    }
    for (const QLabel *label : texts) {
        const QString name = window.objectName() + u'.' + label->objectName() + QStringLiteral(" \"")
                             + label->text().simplified() + u'"';
        const QSize needs = label->wordWrap() ? QSize(label->width(), wrappedHeight(label, label->width()))
                                              : label->sizeHint();
        // One pixel over is the side bearing of the last letter or the
        // leading under the last line: no ink is lost.
        if (needs.width() > label->width() + 1 || needs.height() > label->height() + 1)
            faults.append(name
                          + QStringLiteral(" needs %1x%2, has %3x%4")
                                .arg(needs.width())
                                .arg(needs.height())
                                .arg(label->width())
                                .arg(label->height()));
        if (!label->parentWidget()->rect().contains(label->geometry()))
            faults.append(name + QStringLiteral(" lies outside what holds it"));
        for (const QLabel *other : texts) {
            if (other < label && other->parentWidget() == label->parentWidget()
                && inkOf(other).intersects(inkOf(label)))
                faults.append(name + QStringLiteral(" runs into ") + other->objectName());
        }
    }
    return faults;
}

// The program in the states whose windows show the most text.
void showEveryWindow(ProgramFixture &fx)
{
    fx.pack.write(QStringLiteral("sourcer/credits.txt"), demoCredits());
    fx.pack.write(QStringLiteral("sourcer/9/1.txt"),
                  taskWithHeading(QStringLiteral("Прочитайте текст і виконайте завдання.")));
    fx.start();
    fx.registerStudent(QStringLiteral("Андрійченко"), QStringLiteral("Андрій"), QStringLiteral("Йосипович"));
    fx.launchEntry(Drive::ControlTestEntry);
    ProgramFixture::settle();
    fx.program->showAbout();
    ProgramFixture::settle();
}

} // namespace

class TestLegibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void facesAreRealAndWhole_data();
    void facesAreRealAndWhole();
    void everyControlHasARealFace();
    void readableByOcr_data();
    void readableByOcr();
    void textsStayInTheirPlaces();
    void correctionsCaptionOnTwoLines();
};

void TestLegibility::facesAreRealAndWhole_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    using Make = std::function<QFont(int, bool)>;
    const QList<std::tuple<const char *, Make, QString>> roles{
        {"tahoma", Fonts::tahoma, QStringLiteral("Liberation Sans")},
        {"verdana", Fonts::verdana, QStringLiteral("DejaVu Sans")},
        {"arial", Fonts::arial, QStringLiteral("Liberation Sans")},
        {"times", Fonts::timesNewRoman, QStringLiteral("Liberation Serif")}};
    for (const auto &[name, make, family] : roles) {
        for (int pixels : {11, 13, 14, 15, 16, 21}) {
            for (bool bold : {false, true})
                QTest::addRow("%s %d%s", name, pixels, bold ? " bold" : "") << make(pixels, bold) << family;
        }
    }
}

void TestLegibility::facesAreRealAndWhole()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    const QRawFont face = QRawFont::fromFont(font);
    QVERIFY(face.isValid());
    // The installed family itself, not a stand-in the font matcher found.
    QCOMPARE(face.familyName(), family);
    // A bold request is met by a bold face, never by thickening the regular one.
    QCOMPARE(face.styleName().contains(QStringLiteral("Bold")), font.bold());
    for (const QChar letter : UkrainianLetters)
        QVERIFY2(face.supportsCharacter(letter), qPrintable(QString(letter)));
}

void TestLegibility::everyControlHasARealFace()
{
    ProgramFixture fx;
    showEveryWindow(fx);
    int bold = 0;
    for (const QWidget *widget : QApplication::allWidgets()) {
        const QFont font = widget->font();
        const QRawFont face = QRawFont::fromFont(font);
        const QString where = widget->window()->objectName() + u'.' + widget->objectName();
        QVERIFY2(face.isValid(), qPrintable(where));
        // A bold text drawn from a bold face, never from a thickened regular one.
        QVERIFY2(face.styleName().contains(QStringLiteral("Bold")) == (font.weight() >= QFont::Bold),
                 qPrintable(where + QStringLiteral(": ") + face.familyName() + u' ' + face.styleName()));
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            for (const QChar letter : label->text()) {
                if (letter.isLetter())
                    QVERIFY2(face.supportsCharacter(letter), qPrintable(where + QStringLiteral(": ") + letter));
            }
        }
        bold += font.bold();
    }
    QVERIFY(bold > 0);
}

void TestLegibility::readableByOcr_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("main window, the student's name")
        << QStringLiteral("main")
        << QStringList{QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")}
        << QStringList{QStringLiteral("Андрійченко"), QStringLiteral("Андрій"), QStringLiteral("Йосипович")};
    QTest::newRow("test window, heading") << QStringLiteral("test") << QStringList{QStringLiteral("Label68")}
                                          << QStringList{QStringLiteral("Прочитайте"), QStringLiteral("виконайте")};
    QTest::newRow("about window, group heading")
        << QStringLiteral("about") << QStringList{QStringLiteral("Label7")}
        << QStringList{QStringLiteral("Педагогічний"), QStringLiteral("дизайн")};
    QTest::newRow("about window, name line")
        << QStringLiteral("about") << QStringList{QStringLiteral("Label8")} << QStringList{QStringLiteral("Йосипович")};
}

void TestLegibility::readableByOcr()
{
    QFETCH(QString, window);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, words);
    if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty())
        QFAIL("tesseract is not installed (scripts/setup.sh installs tesseract-ocr-ukr)");

    ProgramFixture fx;
    showEveryWindow(fx);
    fx.pack.write(
        QStringLiteral("sourcer/credits.txt"),
        cp1251(QStringLiteral("group: Під загальною редакцією\nname: Бондар Олег\nabout: методист\n"
                              "group: Автор\nname: Коваленко Марія\nabout: учителька\n"
                              "group: Педагогічний дизайн\nname: Андрій Йосипович\nabout: будова розділів\n")));
    fx.program->aboutWindow().useCloseBox();
    fx.program->showAbout();
    ProgramFixture::settle();
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));

    QWidget *shown = window == u"main"   ? static_cast<QWidget *>(&fx.program->mainWindow())
                     : window == u"test" ? static_cast<QWidget *>(&fx.program->examWindow())
                                         : static_cast<QWidget *>(&fx.program->aboutWindow());
    QList<QWidget *> parts;
    for (const QString &name : controls)
        parts.append(Find::widget(*shown, qPrintable(name)));
    const QString read = readAloud(*shown, areaOf(*shown, parts));
    const QStringList readWords = read.split(u' ');
    for (const QString &word : words) {
        QVERIFY2(std::any_of(readWords.cbegin(), readWords.cend(),
                             [&word](const QString &w) {
                                 return w.toLower().startsWith(word.toLower()) && w.size() <= word.size() + 1;
                             }),
                 qPrintable(QStringLiteral("\"%1\" not in \"%2\"").arg(word, read)));
    }
}

void TestLegibility::textsStayInTheirPlaces()
{
    ProgramFixture fx;
    showEveryWindow(fx);
    QStringList faults = overflowsIn(fx.program->mainWindow()) + overflowsIn(fx.program->examWindow())
                         + overflowsIn(fx.program->aboutWindow()) + overflowsIn(fx.program->filmWindow())
                         + overflowsIn(fx.program->mistakesWindow());
    // The answer sheet after the run.
    fx.program->aboutWindow().useCloseBox();
    fx.program->finishTest();
    ProgramFixture::settle();
    faults += overflowsIn(fx.program->answerSheetWindow());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLegibility::correctionsCaptionOnTwoLines()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    const QLabel *caption = Find::label(w, "Label70");
    const QLabel *figure = Find::label(w, "Label63");
    const QFontMetrics metrics(caption->font());
    const int lineHeight = wrappedHeight(caption, 10000);
    QCOMPARE(wrappedHeight(caption, caption->width()), 2 * lineHeight);
    QVERIFY(2 * lineHeight <= caption->height() + 1);
    QVERIFY(caption->geometry().right() < w.width());
    // The second line ends before the figure it introduces, level with it.
    const int secondLineTop = caption->y() + lineHeight;
    QVERIFY(caption->x() + metrics.horizontalAdvance(QStringLiteral("Залишилось виправлень:")) < figure->x());
    QVERIFY(figure->y() <= secondLineTop + lineHeight && figure->geometry().bottom() >= secondLineTop);
    QVERIFY(figure->geometry().right() < w.width());
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
