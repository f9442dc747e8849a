#include "ProgramFixture.h"
#include "TestWindowDriver.h"

#include "gui/exam/ExamWindow.h"

#include <QApplication>
#include <QImage>

// The windows on a screen of two device pixels per logical pixel.
class TestHighDensity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void taskPictureFromItsTwin_data();
    void taskPictureFromItsTwin();
    void buttonsDrawnAtTheScreensRatio();
};

void TestHighDensity::taskPictureFromItsTwin_data()
{
    QTest::addColumn<bool>("twin");
    QTest::newRow("a pack with double-size pictures") << true;
    QTest::newRow("a pack without them") << false;
}

// The twin is shown, in the ordinary picture's place and size; a pack without
// twins shows its ordinary pictures as before.
void TestHighDensity::taskPictureFromItsTwin()
{
    QFETCH(bool, twin);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    ProgramFixture fx;
    const QImage ordinary(fx.pack.path() + QStringLiteral("/sourcer/1/a_1.jpg"));
    QCOMPARE(ordinary.size(), QSize(700, 377));
    if (twin) {
        QImage sharp(ordinary.size() * 2, QImage::Format_RGB32);
        sharp.fill(Qt::darkRed);
        QVERIFY(sharp.save(fx.pack.path() + QStringLiteral("/sourcer/1/a_1@2x.jpg")));
    }
    Drive::launch(fx, 0);
    ExamWindow &w = fx.program->examWindow();
    QVERIFY(w.isVisible());
    const PictureImage *picture = Find::picture(w, "Image1");
    QCOMPARE(picture->geometry(), QRect(8, 134, 700, 377));
    const QPixmap shown = picture->pixmap();
    QCOMPARE(shown.devicePixelRatio(), twin ? 2.0 : 1.0);
    QCOMPARE(shown.deviceIndependentSize().toSize(), ordinary.size());

    // What the window paints there, in device pixels.
    const QImage painted = w.grab().toImage();
    QCOMPARE(painted.size(), QSize(2 * WindowBase::ClientWidth, 2 * WindowBase::ClientHeight));
    const QColor middle = painted.pixelColor(2 * (8 + 350), 2 * (134 + 188));
    const QColor expected = twin ? QColor(Qt::darkRed) : ordinary.pixelColor(350, 188);
    QVERIFY2(qAbs(middle.red() - expected.red()) < 12 && qAbs(middle.green() - expected.green()) < 12
                 && qAbs(middle.blue() - expected.blue()) < 12,
             qPrintable(middle.name() + u' ' + expected.name()));
}

void TestHighDensity::buttonsDrawnAtTheScreensRatio()
{
    ProgramFixture fx;
    Drive::launch(fx, 0);
    ExamWindow &w = fx.program->examWindow();
    for (const char *name : {"Image70", "Image71", "Image72"}) {
        const PictureImage *button = Find::picture(w, name);
        QCOMPARE(button->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(button->pixmap().size(), button->size() * 2);
        QCOMPARE(button->geometry().topLeft().y(), 699);
    }
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensity.moc"
