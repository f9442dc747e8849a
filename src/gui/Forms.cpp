#include "gui/Forms.h"

#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "core/report/WordBridge.h"
#include "core/report/WorkReport.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/sidewindows/BlankWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/sidewindows/PictureWindow.h"
#include "gui/sidewindows/ReadingTextWindow.h"
#include "gui/exam/ExamWindow.h"

#include "core/sections/Sections.h"

#include <QCoreApplication>
#include <QLabel>

Forms::Forms(Options options)
    : m_messages(options.messages ? std::move(options.messages) : std::make_unique<QtMessageService>()),
      m_taskBar(options.taskBar ? std::move(options.taskBar) : TaskBar::forThisDesktop()),
      m_content(std::move(options.content)),
      m_pictures(m_content.root()),
      m_services{*m_messages, m_activation, [this] { return all(); }},
      m_programFolder(std::move(options.programFolder)),
      m_makeWordBridge(std::move(options.makeWordBridge))
{
    form1 = std::make_unique<MainWindow>(*this);
    form2 = std::make_unique<FilmWindow>(*this);
    form3 = std::make_unique<BlankWindow>(*this);
    form4 = std::make_unique<ExamWindow>(*this);
    form5 = std::make_unique<AnswerSheetWindow>(*this);
    form6 = std::make_unique<MistakesWindow>(*this);
    form7 = std::make_unique<AboutWindow>(*this);
    form8 = std::make_unique<PictureWindow>(*this);
    form9 = std::make_unique<ReadingTextWindow>(*this);
    for (WindowBase *form : all())
        form->centre();
}

// The windows are children of the main window; they go before it does.
Forms::~Forms()
{
    form9.reset();
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}

void Forms::start()
{
    form1->show();
}

QList<WindowBase *> Forms::all() const
{
    QList<WindowBase *> forms{form1.get(), form2.get(), form3.get(), form4.get(), form5.get(),
                            form6.get(), form7.get(), form8.get(), form9.get()};
    forms.removeAll(nullptr);
    return forms;
}

QList<QLabel *> Forms::dateLabels() const
{
    return {form1->Label13, form2->Label1, form4->Label67, form5->Label95, form6->Label6};
}

void Forms::setStudentName(const QString &surname, const QString &name, const QString &patronymic)
{
    form5->Student = {surname, name, patronymic};
}

void Forms::showFilm()
{
    form2->show();
}

void Forms::showAbout()
{
    form7->show();
    form7->raise();
}

void Forms::showAnswerSheet()
{
    form5->show();
}

std::unique_ptr<WordBridge> Forms::makeWordBridge() const
{
    return m_makeWordBridge ? m_makeWordBridge() : nullptr;
}

void Forms::makeWorkReport()
{
    WorkReportValues values;
    values.takeFromRun(form4->run);
    values.Surname = form5->Student.surname;
    values.GivenName = form5->Student.name;
    values.Patronymic = form5->Student.patronymic;
    values.SolvedCount = form5->SolvedCount;
    values.Points = form5->Points;
    values.MaxPoints = form5->MaxPoints;
    values.FirstFinishCorrections = form1->FirstFinishCorrections;
    values.LastTestTime = form1->LastTestTime;
    values.WorkClockText = form1->Label11->text();
    // Before the first return to the main window there is no snapshot yet:
    // the report then tells the run the answer sheet checked last, whose
    // totals it prints.
    values.SolvedRecord = form1->SolvedMapSnapshot.isEmpty() ? form5->CheckedSolvedMap : form1->SolvedMapSnapshot;
    values.Today = TodayText();
    values.ProgramFolder = m_programFolder;
    values.Content = contentRoot();

    std::unique_ptr<WordBridge> word = makeWordBridge();
    const Status made = MakeWorkReport(*word, values);
    form5->MaxPoints = values.MaxPoints;
    if (!made)
        m_messages->error(form1.get(), made.failure().text());
}

void Forms::quit()
{
    for (WindowBase *form : all())
        form->hide();
    QCoreApplication::quit();
}
