#include "gui/results/ResultsWindow.h"

#include "core/sections/Sections.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"
#include "store/ResultsStore.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <optional>

namespace {

// The filter's first entry: every section.
constexpr int AllSections = 0;

QTableWidgetItem *cellItem(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void prepareTable(QTableWidget *table, const QStringList &header)
{
    table->setColumnCount(int(header.size()));
    table->setHorizontalHeaderLabels(header);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
}

} // namespace

ResultsWindow::ResultsWindow(ResultsStore &store, ResultsAudience audience, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_audience(audience)
{
    setObjectName(QStringLiteral("ResultsWindow"));
    setWindowTitle(audience == ResultsAudience::Teacher ? QStringLiteral("Результати учнів")
                                                        : QStringLiteral("Мої результати"));
    resize(1000, 700);
    // As the other side windows: Escape closes it, back to the main window.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::Paper);
    pal.setColor(QPalette::WindowText, Palette::Ink);
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
}

void ResultsWindow::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);

    auto *heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(Fonts::tahoma(22, true));
    Controls::setTextColour(heading, Palette::Band);

    auto *filterCaption = new QLabel(QStringLiteral("Розділ:"), this);
    filterCaption->setFont(Fonts::tahoma(15));
    m_sectionFilter = new QComboBox(this);
    m_sectionFilter->setObjectName(QStringLiteral("sectionFilter"));
    m_sectionFilter->setFont(Fonts::tahoma(15));
    m_sectionFilter->addItem(QStringLiteral("Усі розділи"), AllSections);
    for (const SectionFacts &section : Sections::all())
        m_sectionFilter->addItem(sectionLabel(section.number), section.number);
    connect(m_sectionFilter, &QComboBox::currentIndexChanged, this, [this] { reload(); });

    m_exportButton = Controls::pictureButton(this, "exportButton", {}, QStringLiteral("Експорт у CSV"), {190, 35},
                                             QStringLiteral("Зберегти таблицю для електронної таблиці"));
    connect(m_exportButton, &PictureImage::clicked, this, &ResultsWindow::exportCsv);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(24);
    top->addWidget(filterCaption);
    top->addWidget(m_sectionFilter);
    top->addStretch(1);
    top->addWidget(m_exportButton);
    layout->addLayout(top);

    const QColor red(0xC6, 0x28, 0x28);
    m_storeProblem = new QLabel(this);
    m_storeProblem->setObjectName(QStringLiteral("storeProblem"));
    m_storeProblem->setFont(Fonts::tahoma(14, true));
    m_storeProblem->setWordWrap(true);
    Controls::setTextColour(m_storeProblem, red);
    m_storeProblem->hide();
    layout->addWidget(m_storeProblem);
    m_exportNote = new QLabel(this);
    m_exportNote->setObjectName(QStringLiteral("exportNote"));
    m_exportNote->setFont(Fonts::tahoma(13));
    m_exportNote->setWordWrap(true);
    m_exportNote->hide();
    layout->addWidget(m_exportNote);

    m_attemptsTable = new QTableWidget(this);
    m_attemptsTable->setObjectName(QStringLiteral("attemptsTable"));
    m_attemptsTable->setFont(Fonts::tahoma(13));
    prepareTable(m_attemptsTable, resultHeader(m_audience));
    layout->addWidget(m_attemptsTable, 3);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setFont(Fonts::tahoma(13));
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Бали у відсотках за розділами"));
    chart->setTitleFont(Fonts::tahoma(14, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins({4, 4, 4, 4});
    // The axes stay for the window's life; only the series change with the filter.
    m_timeAxis = new QDateTimeAxis;
    m_timeAxis->setFormat(QStringLiteral("dd.MM.yy"));
    m_timeAxis->setLabelsFont(Fonts::tahoma(11));
    m_percentAxis = new QValueAxis;
    m_percentAxis->setRange(0, 100);
    m_percentAxis->setLabelFormat(QStringLiteral("%d"));
    m_percentAxis->setTitleText(QStringLiteral("%"));
    m_percentAxis->setLabelsFont(Fonts::tahoma(11));
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_percentAxis, Qt::AlignLeft);
    m_progressChart = new QChartView(chart, this);
    m_progressChart->setObjectName(QStringLiteral("progressChart"));
    m_progressChart->setRenderHint(QPainter::Antialiasing);
    m_progressChart->setMinimumHeight(240);

    auto *topicsCaption = new QLabel(QStringLiteral("Теми з найбільшою кількістю помилок"), this);
    topicsCaption->setFont(Fonts::tahoma(14, true));
    Controls::setTextColour(topicsCaption, Palette::Band);
    m_weakTopics = new QTableWidget(this);
    m_weakTopics->setObjectName(QStringLiteral("weakTopics"));
    m_weakTopics->setFont(Fonts::tahoma(13));
    prepareTable(m_weakTopics, {QStringLiteral("Тема"), QStringLiteral("Помилок")});
    m_weakTopics->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_weakTopics->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    auto *topics = new QVBoxLayout;
    topics->addWidget(topicsCaption);
    topics->addWidget(m_weakTopics);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progressChart, 3);
    bottom->addLayout(topics, 2);
    layout->addLayout(bottom, 4);
}

void ResultsWindow::showResults()
{
    reload();
    // Over the window it was opened from, not in a corner of the screen.
    if (!isVisible() && parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void ResultsWindow::reload()
{
    const int chosen = m_sectionFilter->currentData().toInt();
    const std::optional<int> section = chosen == AllSections ? std::nullopt : std::optional<int>(chosen);
    Result<QList<Attempt>> read = m_store.attempts(section);
    m_attempts.clear();
    if (read) {
        m_attempts = read.value();
        m_storeProblem->hide();
    } else {
        say(m_storeProblem, QStringLiteral("Результати не вдалося прочитати. %1").arg(read.failure().text()));
    }
    m_exportNote->hide();
    fillTable();
    fillSummary();
    fillChart();
    fillTopics();
}

void ResultsWindow::fillTable()
{
    const QList<QStringList> rows = resultRows(m_attempts, m_audience);
    // Every column but the student, the date, the section and the kind of check holds a number or a time.
    const int firstNumber = m_audience == ResultsAudience::Teacher ? 4 : 3;
    m_attemptsTable->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            m_attemptsTable->setItem(r, c, cellItem(rows[r][c], c >= firstNumber));
    }
    m_attemptsTable->resizeColumnsToContents();
}

void ResultsWindow::fillSummary()
{
    QStringList lines;
    for (const SectionSummary &summary : summarise(m_attempts))
        lines.append(summaryLine(summary));
    m_summary->setText(lines.isEmpty() ? QStringLiteral("Ще немає жодної перевіреної спроби.") : lines.join(u'\n'));
}

void ResultsWindow::fillChart()
{
    QChart *chart = m_progressChart->chart();
    chart->removeAllSeries();
    const QList<SectionProgress> progress = progressBySection(m_attempts);

    std::optional<QDateTime> first;
    std::optional<QDateTime> last;
    for (const SectionProgress &section : progress) {
        auto *series = new QLineSeries;
        series->setName(sectionLabel(section.section));
        series->setPointsVisible(true);
        for (const ProgressPoint &point : section.points) {
            series->append(double(point.checkedAt.toMSecsSinceEpoch()), point.percent);
            if (!first || point.checkedAt < *first)
                first = point.checkedAt;
            if (!last || point.checkedAt > *last)
                last = point.checkedAt;
        }
        chart->addSeries(series);
        series->attachAxis(m_timeAxis);
        series->attachAxis(m_percentAxis);
    }
    // An hour on either side: a single check still needs a span to stand in.
    if (first && last) {
        const QDateTime from = first->addSecs(-3600);
        const QDateTime to = last->addSecs(3600);
        m_timeAxis->setRange(from, to);
        m_timeAxis->setFormat(from.daysTo(to) < 2 ? QStringLiteral("dd.MM HH:mm") : QStringLiteral("dd.MM.yy"));
    }
    chart->legend()->setVisible(!progress.isEmpty());
}

void ResultsWindow::fillTopics()
{
    const QList<TopicCount> topics = weakestTopics(m_attempts, TopicsShown);
    m_weakTopics->setRowCount(int(topics.size()));
    for (int r = 0; r < topics.size(); ++r) {
        m_weakTopics->setItem(r, 0, cellItem(topics[r].topic, false));
        m_weakTopics->setItem(r, 1, cellItem(QString::number(topics[r].wrong), true));
    }
}

void ResultsWindow::exportCsv()
{
    QString path;
    if (m_choosePath) {
        path = m_choosePath();
    } else {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Експорт у CSV"),
                                            QDir(documents).filePath(QStringLiteral("результати.csv")),
                                            QStringLiteral("Таблиця CSV (*.csv)"));
    }
    if (path.isEmpty())
        return;
    const Status written = writeResultsCsv(path, resultsCsv(m_attempts, m_audience));
    if (written)
        say(m_exportNote, QStringLiteral("Таблицю збережено у файл «%1».").arg(QDir::toNativeSeparators(path)));
    else
        say(m_exportNote, QStringLiteral("Таблицю не збережено. %1").arg(written.failure().text()));
}

void ResultsWindow::say(QLabel *label, const QString &text)
{
    label->setText(text);
    label->show();
}
