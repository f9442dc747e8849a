#pragma once

#include "core/results/ResultsSummary.h"

#include <QWidget>

#include <functional>

class PictureImage;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QValueAxis;
class QLabel;
class QTableWidget;
class ResultsStore;

// "Мої результати": every kept check as a table, newest first, with a filter
// by section, the per-cent progress of each section over time, the topics
// left wrong most often and an export for a spreadsheet. A teacher's window
// over a school's store shows whose each attempt is.
class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    ResultsWindow(ResultsStore &store, ResultsAudience audience, QWidget *parent);

    // Read afresh from the store, then shown in front.
    void showResults();
    // Reads the store for the section chosen in the filter and fills the window.
    void reload();
    // Writes what the table shows to a file chosen in a dialog, or by the chooser when set.
    void exportCsv();
    // Stands in for the save dialog; an empty answer cancels.
    void setSavePathChooser(std::function<QString()> chooser) { m_choosePath = std::move(chooser); }

    static constexpr int TopicsShown = 10;

private:
    void buildControls();
    void fillTable();
    void fillChart();
    void fillTopics();
    void fillSummary();
    void say(QLabel *label, const QString &text);

    ResultsStore &m_store;
    ResultsAudience m_audience;
    QList<Attempt> m_attempts; // as the store gave them for the filter, newest first
    std::function<QString()> m_choosePath;

    QComboBox *m_sectionFilter = nullptr;
    PictureImage *m_exportButton = nullptr;
    QLabel *m_storeProblem = nullptr;
    QLabel *m_exportNote = nullptr;
    QTableWidget *m_attemptsTable = nullptr;
    QLabel *m_summary = nullptr;
    QChartView *m_progressChart = nullptr;
    QDateTimeAxis *m_timeAxis = nullptr; // owned by the chart
    QValueAxis *m_percentAxis = nullptr;
    QTableWidget *m_weakTopics = nullptr;
};
