#include "app/Forms.h"

#include "app/TForm1.h"
#include "checking/TForm5.h"
#include "mistakes/TForm6.h"
#include "reporting/LibreOfficeBridge.h"
#include "reporting/WordBridge.h"
#include "reporting/WorkReport.h"
#include "sidewindows/TForm2.h"
#include "sidewindows/TForm3.h"
#include "sidewindows/TForm7.h"
#include "sidewindows/TForm8.h"
#include "sidewindows/TForm9.h"
#include "testing/TForm4.h"

#include "app/Sections.h"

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
    form1 = std::make_unique<TForm1>(*this);
    form2 = std::make_unique<TForm2>(*this);
    form3 = std::make_unique<TForm3>(*this);
    form4 = std::make_unique<TForm4>(*this);
    form5 = std::make_unique<TForm5>(*this);
    form6 = std::make_unique<TForm6>(*this);
    form7 = std::make_unique<TForm7>(*this);
    form8 = std::make_unique<TForm8>(*this);
    form9 = std::make_unique<TForm9>(*this);
    for (FormBase *form : all())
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

QList<FormBase *> Forms::all() const
{
    QList<FormBase *> forms{form1.get(), form2.get(), form3.get(), form4.get(), form5.get(),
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
    if (m_makeWordBridge)
        return m_makeWordBridge();
    return std::make_unique<LibreOfficeBridge>();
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
    for (FormBase *form : all())
        form->hide();
    QCoreApplication::quit();
}
