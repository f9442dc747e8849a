#include "gui/exam/ExamWindow.h"

#include "core/content/ContentFiles.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "core/exam/AnswerBoxes.h"
#include "core/exam/OpenTasks.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/MessageService.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QString EmptyBox = QStringLiteral("pict\\sqr-empty.gif");
const QString FullBox = QStringLiteral("pict\\sqr-fully.gif");

constexpr int BoxSize = 33;
constexpr int BandHeight = 52;
// The white heading sits on a strip of its own over the picture; the time
// limit and the warnings on a card hanging from the band, with the black
// clock on a paper inset between them.
constexpr QRect HeadingStrip(4, 96, 708, 36);
constexpr QRect ClockCard(852, BandHeight, 162, 124);
constexpr QRect ClockInset(876, 97, 134, 32);

// Places inside the panels.
constexpr int SingleLeft = 6, SinglePitch = 39, SingleBoxTop = 40;
constexpr int MultipleLeft = 10, MultiplePitch = 97, MultipleTop = 7;
constexpr int GridLeft = 18, GridTop = 34, GridRowPitch = 43;

constexpr int MarkLeft = 142, MarkPitch = 22, MarkTop = 660, MarkSize = 15, NumberTop = 675;

QColor disabledGrey() { return QColor(0x9A, 0xA0, 0xAC); }

// The small square that tells a task has an answer.
QPixmap acceptedMarkPicture()
{
    QPixmap pixmap(MarkSize, MarkSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(0.5, 0.5, MarkSize - 1, MarkSize - 1), 3, 3);
    p.fillPath(square, QColor(0x2E, 0x7D, 0x32));
    p.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 1));
    p.drawPath(square);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{3.5, 7.5}, {6.3, 10.5}, {11.5, 4.5}};
    p.drawPolyline(tick, 3);
    return pixmap;
}

QLabel *letterLabel(QWidget *parent, const char *name, QPoint place, int box)
{
    QLabel *label = Controls::label(parent, name, place, QString(AnswerBoxes::letter(box)), Fonts::tahoma(21, true),
                                    Palette::Ink, {BoxSize, 28});
    label->setAlignment(Qt::AlignCenter);
    return label;
}

PictureImage *answerBox(QWidget *parent, const char *name, QPoint place)
{
    PictureImage *box = Controls::picture(parent, name, place);
    box->resize(BoxSize, BoxSize);
    box->setClickable(true);
    return box;
}

} // namespace

ExamWindow::ExamWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreen, parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Тестування"));
    setObjectName(QStringLiteral("TForm4"));
    buildBackground();
    buildLabels();
    buildSingleChoicePanel();
    buildMultipleChoicePanel();
    buildGridPanel();
    buildTypedAnswerPanel();
    buildStrip();
    buildButtons();
    bindHandlers();

    Label63->setText(QStringLiteral("5"));
    guarded([this] {
        const BoxPictures pictures = boxPictures();
        for (PictureImage *box : launchBoxes())
            showBox(box, false, pictures);
    });
    m_state.run.resetSlots();
}

void ExamWindow::buildBackground()
{
    QPixmap art = InterfaceArt::background(BandHeight, {HeadingStrip});
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.setFillRule(Qt::WindingFill);
    card.addRoundedRect(QRectF(ClockCard), 10, 10);
    card.addRect(QRectF(ClockCard.x(), ClockCard.y(), ClockCard.width(), 12)); // square where it meets the band
    p.fillPath(card, Palette::Band);
    QPainterPath inset;
    inset.addRoundedRect(QRectF(ClockInset), 6, 6);
    p.fillPath(inset, Palette::Paper);
    p.end();

    Image33 = Controls::picture(this, "Image33", {0, 0});
    Image33->setPicture(art);
    Image33->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExamWindow::buildLabels()
{
    const QColor white(Qt::white);
    Image1 = Controls::picture(this, "Image1", {8, 134});
    Image1->resize(700, 377);
    Label67 = Controls::label(this, "Label67", {88, 22}, QString(), Fonts::tahoma(16, true), white);
    // "Завдання" has to end before the number at 408, in any of the fonts
    // that may stand in for Tahoma.
    Label56 = Controls::label(this, "Label56", {307, 62}, QStringLiteral("Завдання"), Fonts::tahoma(18, true), Palette::Ink);
    Label55 = Controls::label(this, "Label55", {408, 62}, QString(), Fonts::tahoma(18, true), Palette::Ink);
    Label68 = Controls::label(this, "Label68", {8, 100}, QString(), Fonts::tahoma(14, true), white, {700, 28}, true);
    Label68->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label66 = Controls::label(this, "Label66", {880, 62}, QString(), Fonts::tahoma(13), white, {130, 38}, true);
    Label6 = Controls::label(this, "Label6", {887, 100}, QStringLiteral("00:00:00"), Fonts::verdana(21), Palette::Ink);
    Label75 = Controls::label(this, "Label75", {860, 136}, QString(), Fonts::tahoma(11), white, {145, 38}, true);
    Label75->hide();
    Label69 = Controls::label(this, "Label69", {891, 554}, QStringLiteral("Будьте уважні!"), Fonts::tahoma(13, true),
                              Palette::Band);
    Label70 = Controls::label(this, "Label70", {893, 574},
                              QStringLiteral("Допускається 5 виправлень") + QString(20, u' ')
                                  + QStringLiteral("Залишилось виправлень:"),
                              Fonts::tahoma(11), Palette::Ink, {96, 70}, true);
    Label63 = Controls::label(this, "Label63", {984, 614}, QStringLiteral("5"), Fonts::tahoma(16, true), Palette::Ink,
                              {26, 22});
}

void ExamWindow::buildSingleChoicePanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(765, 268, 200, 78);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = SingleLeft + SinglePitch * (k - 1);
        singleLetters[k - 1] = letterLabel(Panel1, AnswerBoxes::SingleLetterNames[k - 1], {left, 6}, k);
        singleBoxes[k - 1] = answerBox(Panel1, AnswerBoxes::SingleBoxNames[k - 1], {left, SingleBoxTop});
    }
}

void ExamWindow::buildMultipleChoicePanel()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(250, 571, 493, 48);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = MultipleLeft + MultiplePitch * (k - 1);
        multipleBoxes[k - 1] = answerBox(Panel2, AnswerBoxes::MultipleBoxNames[k - 1], {left, MultipleTop});
        multipleLetters[k - 1] = letterLabel(Panel2, AnswerBoxes::MultipleLetterNames[k - 1],
                                             {left + BoxSize + 4, MultipleTop + 3}, k);
    }
}

void ExamWindow::buildGridPanel()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(773, 174, 184, 247);
    // Drawn under the boxes, so it frames the row without covering a border.
    gridRowFrame = new QFrame(Panel3);
    gridRowFrame->setObjectName(QStringLiteral("gridRowFrame"));
    gridRowFrame->setFrameShape(QFrame::Box);
    gridRowFrame->setLineWidth(2);
    QPalette framePalette = gridRowFrame->palette();
    framePalette.setColor(QPalette::WindowText, Palette::BandLight);
    gridRowFrame->setPalette(framePalette);
    gridRowFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    gridRowFrame->hide();

    for (int c = 1; c <= AnswerBoxes::Letters; ++c)
        gridColumnLetters[c - 1] = letterLabel(Panel3, AnswerBoxes::GridColumnLetterNames[c - 1],
                                               {GridLeft + BoxSize * (c - 1), 2}, c);
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        const int top = GridTop + GridRowPitch * (r - 1);
        QLabel *number = Controls::label(Panel3, AnswerBoxes::GridRowNumberNames[r - 1], {0, top},
                                         QString::number(r), Fonts::tahoma(17, true), Palette::Ink, {16, BoxSize});
        number->setAlignment(Qt::AlignCenter);
        gridRowNumbers[r - 1] = number;
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
            gridBoxes[r - 1][c - 1] = answerBox(Panel3, AnswerBoxes::GridBoxNames[r - 1][c - 1],
                                                {GridLeft + BoxSize * (c - 1), top});
    }
}

void ExamWindow::buildTypedAnswerPanel()
{
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(71, 571, 258, 48);
    Edit1 = new QLineEdit(Panel4);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(Fonts::tahoma(29));
    Edit1->setGeometry(4, 2, 250, 43);
    Edit1->setTextMargins(6, 0, 6, 0);
    Panel4->hide();
}

void ExamWindow::buildStrip()
{
    Label59 = Controls::label(this, "Label59", {22, MarkTop}, QStringLiteral("Відповідь прийнята:"), Fonts::tahoma(11),
                              Palette::Ink);
    Label60 = Controls::label(this, "Label60", {39, NumberTop}, QStringLiteral("Номер завдання:"), Fonts::tahoma(11),
                              Palette::Ink);
    const QPixmap mark = acceptedMarkPicture();
    for (int i = 1; i <= MaxTasks; ++i) {
        const int left = MarkLeft + MarkPitch * (i - 1);
        PictureImage *accepted = Controls::picture(this, AnswerBoxes::AcceptedMarkNames[i - 1], {left, MarkTop});
        accepted->setPicture(mark);
        accepted->hide();
        acceptedMarks[i - 1] = accepted;

        // Centred under its mark.
        QLabel *number = Controls::label(this, AnswerBoxes::TaskNumberNames[i - 1], {left - 3, NumberTop},
                                         QString::number(i), Fonts::tahoma(11), Palette::Ink, {MarkSize + 6, 14});
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette pal = number->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, disabledGrey());
        number->setPalette(pal);
        number->setEnabled(false);
        taskNumbers[i - 1] = number;
    }
}

void ExamWindow::buildButtons()
{
    const QSize size(237, 35);
    Image70 = Controls::pictureButton(this, "Image70", {265, 699}, QStringLiteral("< Попереднє питання"), size,
                                      QStringLiteral("< Попереднє питання"));
    Image71 = Controls::pictureButton(this, "Image71", {515, 699}, QStringLiteral("Наступне питання >"), size,
                                      QStringLiteral("Наступне питання >"));
    Image72 = Controls::pictureButton(this, "Image72", {773, 699}, QStringLiteral("Закінчити тестування"), size,
                                      QStringLiteral("Закінчити тестування"));
    Image73 = Controls::pictureButton(this, "Image73", {470, 517}, QStringLiteral("Текст для читання"), size,
                                      QStringLiteral("Множники та приставки"));
    Image70->setEnabled(false);
    Image73->hide();
}

void ExamWindow::bindHandlers()
{
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        connect(singleBoxes[k - 1], &PictureImage::clicked, this, [this, k] { guarded([this, k] { SingleChoiceClick(k); }); });
        connect(multipleBoxes[k - 1], &PictureImage::clicked, this,
                [this, k] { guarded([this, k] { MultipleChoiceClick(k); }); });
    }
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c) {
            connect(gridBoxes[r - 1][c - 1], &PictureImage::clicked, this, [this, r, c] {
                // The keyboard goes on from the row the mouse answered.
                selectGridRow(r);
                guarded([this, r, c] { GridClick(r, c); });
            });
        }
    }
    // Only what the student types; emptying the box on display records nothing.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { guarded([this] { TypedAnswerChanged(); }); });
    connect(Image70, &PictureImage::clicked, this, [this] { guarded([this] { PreviousTask(); }); });
    connect(Image71, &PictureImage::clicked, this, [this] { guarded([this] { NextTask(); }); });
    connect(Image72, &PictureImage::clicked, this, &ExamWindow::finishRequested);
    connect(Image73, &PictureImage::clicked, this, &ExamWindow::extraMaterialRequested);
}

QList<PictureImage *> ExamWindow::launchBoxes() const
{
    QList<PictureImage *> boxes(singleBoxes.begin(), singleBoxes.end());
    boxes.append(QList<PictureImage *>(multipleBoxes.begin(), multipleBoxes.end()));
    for (int row = 0; row < 4; ++row)
        boxes.append(QList<PictureImage *>(gridBoxes[row].begin(), gridBoxes[row].end()));
    return boxes;
}

ExamWindow::BoxPictures ExamWindow::boxPictures()
{
    return {must(m_services.pictures.load(EmptyBox)), must(m_services.pictures.load(FullBox))};
}

void ExamWindow::showBox(PictureImage *box, bool marked, const BoxPictures &pictures)
{
    box->setPicture(marked ? pictures.full : pictures.empty);
    box->setSource(marked ? FullBox : EmptyBox);
}

const SolvedMap &ExamWindow::solvedMap() const
{
    return m_state.solved;
}

void ExamWindow::onShown()
{
    const StudentName &student = m_state.student;
    setWindowTitle(sectionCaption(m_state.run.SectionNumber, student.surname, student.name, student.patronymic));

    const BoxPictures pictures = boxPictures();
    for (PictureImage *box : launchBoxes())
        showBox(box, false, pictures);
    for (PictureImage *box : gridBoxes[4]) {
        if (box)
            showBox(box, false, pictures);
    }

    must(m_services.content.loadTaskList(m_state.run.SectionNumber, m_state.run));
    const int count = m_state.run.usableTaskCount();
    const SolvedMap &map = solvedMap();

    for (int i = 1; i <= MaxTasks; ++i) {
        QLabel *number = taskNumbers[i - 1];
        QFont font = number->font();
        font.setBold(i <= count && map.isSolved(i));
        number->setFont(font);
        number->setVisible(i <= count);
        if (i <= count)
            number->setEnabled(true);
    }
    for (int i = 1; i <= MaxTasks; ++i) {
        if (map.isOpen(i))
            acceptedMarks[i - 1]->hide();
    }

    if (const std::optional<int> last = OpenTasks::last(map, count))
        m_state.run.LastOpenTask = *last;
    m_state.run.CurrentTask = 1;
    Image70->setEnabled(false);
    Image71->setEnabled(true);
    if (const std::optional<int> first = OpenTasks::first(map, count)) {
        m_state.run.FirstOpenTask = *first;
        m_state.run.CurrentTask = *first;
    }
    DisplayTask();
    if (m_state.run.LastOpenTask == m_state.run.FirstOpenTask)
        Image71->setEnabled(false);
    Label63->setText(QString::number(m_state.run.correctionsLeft()));
}

void ExamWindow::SelectTask(int n)
{
    m_state.run.CurrentTask = n;
    DisplayTask();
}

void ExamWindow::DisplayTask()
{
    const int n = m_state.run.CurrentTask;
    if (n < 1 || n > MaxTasks)
        return;
    const TaskSlot &slot = m_state.run.slot(n);

    Label55->setText(QString::number(n));
    Label55->adjustSize();
    Label68->setFixedSize(700, 28);
    Label68->setText(slot.Heading);
    Label66->setFixedSize(130, 38);

    if (n == m_state.run.FirstOpenTask) {
        Image70->setEnabled(false);
        Image71->setEnabled(true);
    }
    if (n == m_state.run.LastOpenTask) {
        Image71->setEnabled(false);
        Image70->setEnabled(true);
    }
    if (m_state.run.FirstOpenTask < n && n < m_state.run.LastOpenTask) {
        Image70->setEnabled(true);
        Image71->setEnabled(true);
    }
    Image73->setVisible(extraMaterialFor(m_state.run.SectionNumber, n) != ExtraMaterial::None);

    const QString picture = ContentNames::ContentFolder + slot.Picture;
    Image1->setPicture(must(m_services.pictures.load(picture)));
    Image1->setSource(picture);

    if (slot.Kind == u"t") {
        const BoxPictures pictures = boxPictures();
        showAnswerPanel(Panel1);
        if (const std::optional<int> shown = AnswerBoxes::singleChoiceBoxes(slot.Layout)) {
            for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
                singleBoxes[k - 1]->setVisible(k <= *shown);
                singleLetters[k - 1]->setVisible(k <= *shown);
            }
        }
        const int marked = AnswerBoxes::markedSingleBox(slot.ChoicePattern);
        for (int k = 1; k <= AnswerBoxes::Letters; ++k)
            showBox(singleBoxes[k - 1], k == marked, pictures);
    } else if (slot.Kind == u"f") {
        const BoxPictures pictures = boxPictures();
        showAnswerPanel(Panel2);
        if (const std::optional<int> shown = AnswerBoxes::multipleChoiceBoxes(slot.Layout)) {
            for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
                multipleBoxes[k - 1]->setVisible(k <= *shown);
                multipleLetters[k - 1]->setVisible(k <= *shown);
            }
        }
        for (int k = 1; k <= AnswerBoxes::Letters; ++k)
            showBox(multipleBoxes[k - 1], AnswerBoxes::isMultipleMarked(slot, k), pictures);
    } else if (slot.Kind == u"s") {
        const BoxPictures pictures = boxPictures();
        showAnswerPanel(Panel3);
        showGridShape(slot.Layout);
        for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
            const int marked = AnswerBoxes::gridColumn(slot.GivenAnswer, r);
            for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
                showBox(gridBoxes[r - 1][c - 1], c == marked, pictures);
        }
        selectGridRow(1);
    } else if (slot.Kind == u"v") {
        showAnswerPanel(Panel4);
        Edit1->clear();
        Edit1->setFocus();
    }
}

void ExamWindow::showAnswerPanel(QWidget *panel)
{
    for (QWidget *p : {Panel1, Panel2, Panel3, Panel4})
        p->setVisible(p == panel);
    // Keys answer the boxes again once the typed answer is not shown.
    if (panel != Panel4)
        setFocus();
}

void ExamWindow::showGridShape(int layout)
{
    const std::optional<AnswerBoxes::GridShape> shape = AnswerBoxes::gridShape(layout);
    if (!shape)
        return;
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        const bool rowShown = r <= shape->rows;
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c) {
            const bool columnShown = c <= shape->columns || (c == 5 && shape->fifthColumn);
            gridBoxes[r - 1][c - 1]->setVisible(rowShown && columnShown);
        }
    }
    for (int c = 1; c <= AnswerBoxes::Letters; ++c)
        gridColumnLetters[c - 1]->setVisible(c <= shape->columns || (c == 5 && shape->fifthColumn));
    gridRowNumbers[4]->setVisible(shape->rows == 5);
}

void ExamWindow::selectGridRow(int row)
{
    m_selectedRow = row;
    // Around the row's number and the boxes it shows, no further.
    int right = GridLeft;
    for (const PictureImage *box : gridBoxes[std::size_t(row - 1)]) {
        if (box && !box->isHidden())
            right = std::max(right, box->geometry().right() + 1);
    }
    const int top = GridTop + GridRowPitch * (row - 1);
    gridRowFrame->setGeometry(0, top - 4, std::min(right + 3, Panel3->width()), BoxSize + 8);
    gridRowFrame->lower();
    gridRowFrame->show();
}

void ExamWindow::moveGridSelection(int step)
{
    for (int row = m_selectedRow + step; row >= 1 && row <= AnswerBoxes::GridRows; row += step) {
        if (!gridBoxes[row - 1][0]->isHidden()) {
            selectGridRow(row);
            return;
        }
    }
}

void ExamWindow::showAcceptedMark(int task)
{
    acceptedMarks[std::size_t(task - 1)]->show();
}

void ExamWindow::SingleChoiceClick(int box)
{
    const int t = m_state.run.CurrentTask;
    const ChangeItem item = ChangeItem::singleChoice();
    if (!m_state.run.changeAllowed(t, item))
        return;
    m_state.run.countChange(t, item);
    Label63->setText(QString::number(m_state.run.correctionsLeft()));
    const BoxPictures pictures = boxPictures();
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        showBox(singleBoxes[k - 1], k == box, pictures);
    AnswerBoxes::writeSingleChoice(m_state.run.slot(t), box);
    showAcceptedMark(t);
}

void ExamWindow::GridClick(int row, int column)
{
    const int t = m_state.run.CurrentTask;
    const ChangeItem item = ChangeItem::gridRow(row);
    if (!m_state.run.changeAllowed(t, item))
        return;
    m_state.run.countChange(t, item);
    Label63->setText(QString::number(m_state.run.correctionsLeft()));
    const BoxPictures pictures = boxPictures();
    for (int c = 1; c <= AnswerBoxes::columnsInRow(row); ++c)
        showBox(gridBoxes[row - 1][c - 1], c == column, pictures);
    AnswerBoxes::writeGridChoice(m_state.run.slot(t), row, column);
    showAcceptedMark(t);
}

void ExamWindow::MultipleChoiceClick(int box)
{
    const int t = m_state.run.CurrentTask;
    const bool mark = !AnswerBoxes::isMultipleMarked(m_state.run.slot(t), box);
    showBox(multipleBoxes[box - 1], mark, boxPictures());
    AnswerBoxes::writeMultipleChoice(m_state.run.slot(t), box, mark);
    showAcceptedMark(t);
}

void ExamWindow::TypedAnswerChanged()
{
    const int t = m_state.run.CurrentTask;
    AnswerBoxes::writeTypedAnswer(m_state.run.slot(t), Edit1->text());
    showAcceptedMark(t);
}

void ExamWindow::NextTask()
{
    const std::optional<int> task = OpenTasks::next(solvedMap(), m_state.run.CurrentTask, m_state.run.usableTaskCount());
    if (!task)
        return;
    if (*task == m_state.run.LastOpenTask) {
        Image71->setEnabled(false);
        Image70->setEnabled(true);
    } else {
        Image70->setEnabled(true);
        Image71->setEnabled(true);
    }
    SelectTask(*task);
}

void ExamWindow::PreviousTask()
{
    const std::optional<int> task = OpenTasks::previous(solvedMap(), m_state.run.CurrentTask);
    if (!task)
        return;
    if (*task == m_state.run.FirstOpenTask) {
        Image70->setEnabled(false);
        Image71->setEnabled(true);
    } else {
        Image70->setEnabled(true);
        Image71->setEnabled(true);
    }
    SelectTask(*task);
}

void ExamWindow::emptyAnswerBoxes()
{
    const QPixmap emptyBox = must(m_services.pictures.load(QStringLiteral("pict\\sqr-empty.jpg")));
    for (PictureImage *box : launchBoxes())
        box->setPicture(emptyBox);
}

void ExamWindow::hideAcceptedMarks()
{
    for (PictureImage *mark : acceptedMarks)
        mark->hide();
}

void ExamWindow::hideExtraMaterialButton()
{
    Image73->hide();
}

void ExamWindow::showTimeLimit(const QString &limitText)
{
    Label66->setText(QStringLiteral("Час на проходження тесту: ") + limitText + QStringLiteral(" хв."));
}

void ExamWindow::showTestClock()
{
    Label6->show();
}

void ExamWindow::hideTestClock()
{
    Label6->hide();
}

void ExamWindow::updateTestClock(const QString &text)
{
    Label6->setText(text);
    Label6->adjustSize();
}

void ExamWindow::clearClockWarning(const QString &limitText)
{
    Label75->hide();
    Label66->setText(QStringLiteral("Час на виконання           тесту: ") + limitText + QStringLiteral(" хв."));
}

void ExamWindow::resetCorrectionsShown()
{
    Label63->setText(QStringLiteral("5"));
}

void ExamWindow::showDate(const QString &today)
{
    Label67->setText(today);
    Label67->adjustSize();
}

void ExamWindow::showClockWarning(const QString &text, int width)
{
    QFont font = Label75->font();
    font.setBold(true);
    font.setPointSize(11);
    Label75->setFont(font);
    Controls::setTextColour(Label75, Palette::Warning);
    Label75->setFixedSize(width, 38);
    Label75->setText(text);
    Label75->show();
}

void ExamWindow::answerByKey(int box)
{
    // The same routines as the clicks, and only for boxes the student sees.
    if (Panel1->isVisible() && !singleBoxes[box - 1]->isHidden())
        guarded([this, box] { SingleChoiceClick(box); });
    else if (Panel2->isVisible() && !multipleBoxes[box - 1]->isHidden())
        guarded([this, box] { MultipleChoiceClick(box); });
    else if (Panel3->isVisible() && box <= AnswerBoxes::columnsInRow(m_selectedRow)
             && !gridBoxes[m_selectedRow - 1][box - 1]->isHidden())
        guarded([this, box] { GridClick(m_selectedRow, box); });
}

void ExamWindow::keyPressEvent(QKeyEvent *event)
{
    // The buttons' own rule holds for the keys too: a disabled button does nothing.
    const auto previous = [this] {
        if (Image70->isEnabled())
            guarded([this] { PreviousTask(); });
    };
    const auto next = [this] {
        if (Image71->isEnabled())
            guarded([this] { NextTask(); });
    };
    switch (event->key()) {
    case Qt::Key_PageUp: previous(); return;
    case Qt::Key_PageDown: next(); return;
    default: break;
    }
    // While the typed answer has the focus, every other key is the student's text.
    if (Panel4->isVisible() && focusWidget() == Edit1) {
        WindowBase::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: previous(); return;
    case Qt::Key_Right: next(); return;
    case Qt::Key_Up:
        if (Panel3->isVisible())
            moveGridSelection(-1);
        return;
    case Qt::Key_Down:
        if (Panel3->isVisible())
            moveGridSelection(1);
        return;
    default: break;
    }
    const int box = AnswerBoxes::boxForKey(event->text());
    if (box == 0) {
        WindowBase::keyPressEvent(event);
        return;
    }
    // A held key must not burn corrections one repeat after another.
    if (!event->isAutoRepeat())
        answerByKey(box);
}

void ExamWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}
