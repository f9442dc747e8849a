// The least a Qt Widgets program does to show a window: the floor the
// program's own start is measured against from outside.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1018, 743);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Тренажер ЗНО")));
    window.show();
    return QApplication::exec();
}
