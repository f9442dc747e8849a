#pragma once

#include "core/content/ContentFiles.h"
#include "core/content/ContentRoot.h"
#include "gui/frame/ActivationRecord.h"
#include "gui/frame/WindowBase.h"
#include "gui/widgets/MessageService.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/TaskBar.h"

#include <QString>

#include <memory>

class MainWindow;
class FilmWindow;
class BlankWindow;
class ExamWindow;
class AnswerSheetWindow;
class MistakesWindow;
class AboutWindow;
class PictureWindow;
class ReadingTextWindow;
class WordBridge;

// The program's nine windows and what they share. The windows are created
// once, in the order MainWindow … ReadingTextWindow, hidden and shown, and live until the
// end; they reach each other's state through this object.
class Forms {
public:
    struct Options {
        ContentRoot content = ContentRoot::currentFolder();
        QString programFolder;                       // holds the program file; ends with '/'
        std::unique_ptr<MessageService> messages;    // a box service of the test's own, or the real one
        std::unique_ptr<TaskBar> taskBar;
        std::function<std::unique_ptr<WordBridge>()> makeWordBridge;
    };

    explicit Forms(Options options);
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Shows the main window; its activation follows from the event loop.
    void start();

    MessageService &messages() { return *m_messages; }
    TaskBar &taskBar() { return *m_taskBar; }
    const ContentFiles &content() const { return m_content; }
    const ContentRoot &contentRoot() const { return m_content.root(); }
    PictureCache &pictures() { return m_pictures; }
    ActivationRecord &activation() { return m_activation; }
    WindowServices &services() { return m_services; }
    const QString &programFolder() const { return m_programFolder; }
    std::unique_ptr<WordBridge> makeWordBridge() const;

    QList<WindowBase *> all() const;
    // The five labels that carry today's date.
    QList<class QLabel *> dateLabels() const;

    void setStudentName(const QString &surname, const QString &name, const QString &patronymic);
    void showFilm();
    void showAbout();
    void showAnswerSheet();
    // The work report for the teacher, from the last run.
    void makeWorkReport();
    // Ends the program: every window goes, the event loop returns.
    void quit();

    std::unique_ptr<MainWindow> form1;
    std::unique_ptr<FilmWindow> form2;
    std::unique_ptr<BlankWindow> form3;
    std::unique_ptr<ExamWindow> form4;
    std::unique_ptr<AnswerSheetWindow> form5;
    std::unique_ptr<MistakesWindow> form6;
    std::unique_ptr<AboutWindow> form7;
    std::unique_ptr<PictureWindow> form8;
    std::unique_ptr<ReadingTextWindow> form9;

private:
    std::unique_ptr<MessageService> m_messages;
    std::unique_ptr<TaskBar> m_taskBar;
    ContentFiles m_content;
    PictureCache m_pictures;
    ActivationRecord m_activation;
    WindowServices m_services;
    QString m_programFolder;
    std::function<std::unique_ptr<WordBridge>()> m_makeWordBridge;
};
