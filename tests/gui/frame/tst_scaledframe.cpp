#include "Find.h"
#include "ProgramFixture.h"

#include "gui/frame/ScaledFrame.h"
#include "gui/frame/WindowBase.h"
#include "gui/sidewindows/AboutWindow.h"

#include <QApplication>
#include <QLineEdit>

// The windows on a screen too small for them, where the frames show them
// reduced: the student reaches every control where it is drawn.
class TestScaledFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheWindowReduced();
    void clicksAndKeysReachTheControlDrawnThere();
};

namespace {

constexpr qreal Factor = 0.9;

ScaledFrame *frameOf(const WindowBase &window)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *frame = qobject_cast<ScaledFrame *>(w); frame && &frame->shownWindow() == &window)
            return frame;
    return nullptr;
}

// Where a control of the window appears in its reduced picture.
QPoint shownAt(const QWidget &window, const QWidget *control)
{
    return (QPointF(control->mapTo(&window, control->rect().center())) * Factor).toPoint();
}

} // namespace

void TestScaledFrame::showsTheWindowReduced()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    QVERIFY(main.isVisible());
    QVERIFY(main.testAttribute(Qt::WA_DontShowOnScreen));
    QCOMPARE(main.size(), QSize(WindowBase::ClientWidth, WindowBase::ClientHeight));
    ScaledFrame *frame = frameOf(main);
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->size(), QSize(916, 669));

    // The picture is the window's own, reduced.
    const QImage real = main.grab().toImage();
    const QImage shown = frame->grab().toImage();
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
    };
    // Beside the caption of the button "Про авторів", and in the band.
    const QWidget *button = Find::picture(main, "Image9");
    for (const QPoint at : {button->mapTo(&main, QPoint(12, button->height() / 2)), QPoint(40, 40)}) {
        const QColor seen = shown.pixelColor((QPointF(at) * Factor).toPoint());
        QVERIFY2(near(seen, real.pixelColor(at)), qPrintable(seen.name() + u' ' + real.pixelColor(at).name()));
    }
    // The paper is not the band: the picture is not one colour throughout.
    QVERIFY(!near(shown.pixelColor(QPoint(500, 400) * Factor), shown.pixelColor(QPoint(40, 40) * Factor)));

    main.hide();
    ProgramFixture::settle();
    QVERIFY(!frame->isVisible());
}

void TestScaledFrame::clicksAndKeysReachTheControlDrawnThere()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    ScaledFrame *frame = frameOf(main);
    QVERIFY(frame);

    QLineEdit *surname = Find::edit(main, "Edit1");
    QLineEdit *name = Find::edit(main, "Edit2");
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, shownAt(main, name));
    QCOMPARE(main.focusWidget(), name);
    for (const QChar ch : QStringLiteral("Олена"))
        QTest::sendKeyEvent(QTest::Click, frame, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(name->text(), QStringLiteral("Олена"));
    QVERIFY(surname->text().isEmpty());

    // The bottom row, the last to fit on a low screen, answers as well.
    QVERIFY(!fx.program->aboutWindow().isVisible());
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, shownAt(main, Find::picture(main, "Image9")));
    ProgramFixture::settle();
    QVERIFY(fx.program->aboutWindow().isVisible());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WindowBase::setFrameScale(Factor);
    TestScaledFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledframe.moc"
