#include "gui/report/BackgroundReport.h"

#include "core/report/BoundedWord.h"
#include "core/report/WorkReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include <memory>

namespace {

// Eats the student's input to the program's windows while it is installed.
class InputHold final : public QObject {
public:
    explicit InputHold(const QList<QWidget *> &windows) : m_windows(windows)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isInput(event->type()))
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (!widget || !m_windows.contains(widget->window()))
            return false;
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::Close: return true;
        default: return false;
        }
    }

    QList<QWidget *> m_windows;
};

Failure outlivedItsBound(std::chrono::milliseconds bound)
{
    return {{},
            QStringLiteral("Звіт не створено: LibreOffice готував його довше, ніж %1 с, і його зупинено. "
                           "Спробуйте ще раз; якщо це повториться, перезапустіть комп'ютер.")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(bound).count())};
}

} // namespace

Status makeReportInBackground(WordBridge &word, WorkReportValues &values, std::chrono::milliseconds bound,
                              const QList<QWidget *> &windows, const std::function<void()> &first)
{
    BoundedWord bounded(word, bound);
    Status made;
    {
        const InputHold hold(windows);
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            if (first)
                first();
            made = writeWorkReport(bounded, values);
        }));
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        worker->wait();
    }
    if (bounded.outlived())
        return outlivedItsBound(bound);
    return made;
}
