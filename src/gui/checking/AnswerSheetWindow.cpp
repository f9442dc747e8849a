#include "gui/checking/AnswerSheetWindow.h"

#include "core/checking/AnswerFeedback.h"
#include "core/checking/Checking.h"
#include "core/checking/Verdict.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "gui/checking/SheetFeedbackLayer.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QPainter>
#include <QPicture>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <algorithm>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char background[] = "Image18";
constexpr char titleLabel[] = "Label96";
constexpr char dateLabel[] = "Label95";
constexpr char sheetScroll[] = "ScrollBox1";
constexpr char offeredTotalsLabel[] = "Label73";
constexpr char scoredTotalsLabel[] = "Label74";
constexpr char verdictLabel[] = "Label75";
constexpr char workOnMistakesButton[] = "Image69";
constexpr char backToMainButton[] = "Image70";
// Not a control of the paper form: the student's own look at the key.
constexpr char answerFeedbackButton[] = "AnswerFeedbackButton";
// The check's three columns and their captions are filled, never shown.
constexpr char givenList[] = "ListBox1";
constexpr char keyList[] = "ListBox2";
constexpr char resultList[] = "ListBox3";
constexpr char givenCaption[] = "Label1";
constexpr char keyCaption[] = "Label2";
constexpr char resultCaption[] = "Label3";

constexpr char page[] = "Sheet";
constexpr char variantLabel[] = "Label5";
constexpr char attentionLabel[] = "Label6";
constexpr char computerCheckLabel[] = "Label7";
constexpr char subjectLabel[] = "Label8";
constexpr char sampleLabel[] = "Label25";
constexpr char samplePicture[] = "Image19";

// A cell's parts are named after its panel (sheetPanelName: "Panel37"),
// the parts of a kind counted from 1 within the panel.
constexpr char cellNumber[] = "%1Number"; // Panel37Number
constexpr char cellLetter[] = "%1Letter%2"; // Panel37Letter1 … Letter5 (А … Д); the strip's Panel66Letter1 … Letter24
constexpr char cellPicture[] = "%1Picture%2"; // Panel37Picture1 … Picture5
constexpr char cellRowNumber[] = "%1Row%2";   // Panel37Row1 … Row5
// Edit1 … Edit5 in Panel42 … Panel46: panels no layout shows, so never seen.
constexpr char cellEdit[] = "Edit%1";
} // namespace Names

constexpr int SquareSize = 25;
constexpr int BandHeight = 60;
// Room for the lowest cells any layout shows (the second grid row ends at
// 746) and a margin; the page is cut to the cells it shows at each activation.
constexpr QSize SheetSize(980, 770);
constexpr int SheetMarginBelow = 24;

// Where the panels that no layout shows sit; they are never seen, but they
// exist and keep their places like the others.
constexpr int UnusedEditsTop = 407;
constexpr int UnusedGridsTop = 760;

// Right of "Робота над помилками", in the row of the sheet's buttons, where
// nothing else stands.
constexpr QPoint AnswerFeedbackPlace(730, 699);
constexpr QSize AnswerFeedbackSize(280, 35);
const QString ShowAnswersCaption = QStringLiteral("Показати правильні відповіді");
const QString HideAnswersCaption = QStringLiteral("Сховати правильні відповіді");

void drawSquare(QPainter &p, int left, bool crossed)
{
    const QRectF box(left + 2.5, 2.5, SquareSize - 5, SquareSize - 5);
    p.setPen(QPen(Palette::Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (crossed) {
        p.setPen(QPen(Palette::Ink, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(box.topLeft() + QPointF(3, 3), box.bottomRight() - QPointF(3, 3));
        p.drawLine(box.topRight() + QPointF(-3, 3), box.bottomLeft() + QPointF(3, -3));
    }
}

QPixmap squares(int count, int crossed)
{
    QPixmap pixmap = InterfaceArt::canvas(QSize(count * SquareSize, SquareSize));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < count; ++k)
        drawSquare(p, k * SquareSize, k == crossed);
    return pixmap;
}

// The picture a cell shows before it first receives a file: five empty squares.
QPixmap emptySquaresPicture()
{
    static const QPixmap picture = squares(5, -1);
    return picture;
}

QPixmap crossedSamplePicture()
{
    static const QPixmap picture = squares(1, 0);
    return picture;
}

// A label of the sheet that keeps the picture of its text. The sheet holds
// over a hundred labels that rarely change from one activation to the next,
// and laying out and shaping their text again cost most of each repaint. A
// label it cannot draw the same way (rich or wrapped text, a frame, margins, a
// picture) is painted as any label is.
class SheetTextLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!drawnAsPlainText()) {
            QLabel::paintEvent(event);
            return;
        }
        QStyleOption option;
        option.initFrom(this);
        const Drawn now{text(),
                        font(),
                        option.palette.brush(foregroundRole()),
                        isEnabled(),
                        size(),
                        devicePixelRatioF(),
                        int(QStyle::visualAlignment(layoutDirection(), alignment()))
                            | (text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight)};
        if (now.text.isEmpty())
            return;
        if (!(now == m_drawnFrom) || m_picture.isNull()) {
            m_picture = QPixmap(now.size * now.ratio);
            m_picture.setDevicePixelRatio(now.ratio);
            m_picture.fill(Qt::transparent);
            QPainter p(&m_picture);
            p.setFont(now.font);
            p.setLayoutDirection(layoutDirection());
            style()->drawItemText(&p, rect(), now.flags, option.palette, now.enabled, now.text, foregroundRole());
            m_drawnFrom = now;
        }
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }

    void changeEvent(QEvent *event) override
    {
        // Another style draws the same text otherwise.
        if (event->type() == QEvent::StyleChange)
            m_picture = QPixmap();
        QLabel::changeEvent(event);
    }

private:
    // What the picture was drawn from; any change draws it again.
    struct Drawn {
        QString text;
        QFont font;
        QBrush brush;
        bool enabled = true;
        QSize size;
        qreal ratio = 1;
        int flags = 0;
        bool operator==(const Drawn &other) const
        {
            return text == other.text && font == other.font && brush == other.brush && enabled == other.enabled
                   && size == other.size && qFuzzyCompare(ratio, other.ratio) && flags == other.flags;
        }
    };

    // What a plain label draws with a single call of the style. The font in
    // pixels: a font in points would be measured by the picture's resolution
    // rather than the screen's.
    bool drawnAsPlainText() const
    {
        return pixmap().isNull() && picture().isNull() && !movie() && !buddy() && !wordWrap()
               && textFormat() != Qt::RichText && (textFormat() == Qt::PlainText || !Qt::mightBeRichText(text()))
               && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
               && margin() == 0 && indent() < 0 && frameWidth() == 0 && contentsMargins().isNull()
               && font().pixelSize() > 0;
    }

    QPixmap m_picture;
    Drawn m_drawnFrom;
};

// The sheet's scroll bar keeps its picture while nothing it is drawn from
// changes. The style fills a bar the height of the sheet with gradients that
// the painter splits across its thread pool and waits for, which took longer
// than painting every cell of the sheet. Under the pointer or pressed, the
// bar shows its hovered or pressed part, which only it knows: it is painted
// as any bar is.
class SheetScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton
            || style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
            m_picture = QPixmap();
            QScrollBar::paintEvent(event);
            return;
        }
        const qreal ratio = devicePixelRatioF();
        if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), ratio) || !drawnFrom(option)) {
            m_picture = QPixmap(size() * ratio);
            m_picture.setDevicePixelRatio(ratio);
            m_picture.fill(Qt::transparent);
            QPainter p(&m_picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
            m_drawnFrom = option;
        }
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            m_picture = QPixmap();
        QScrollBar::changeEvent(event);
    }

private:
    bool drawnFrom(const QStyleOptionSlider &now) const
    {
        const QStyleOptionSlider &then = m_drawnFrom;
        return now.rect == then.rect && now.state == then.state && now.direction == then.direction
               && now.palette == then.palette && now.orientation == then.orientation && now.minimum == then.minimum
               && now.maximum == then.maximum && now.sliderPosition == then.sliderPosition
               && now.sliderValue == then.sliderValue && now.singleStep == then.singleStep
               && now.pageStep == then.pageStep && now.upsideDown == then.upsideDown
               && now.subControls == then.subControls && now.activeSubControls == then.activeSubControls;
    }

    QPixmap m_picture;
    QStyleOptionSlider m_drawnFrom;
};

// In the sheet's font unless another is given.
QLabel *sheetLabel(QWidget *parent, const QString &name, QPoint place, const QString &text, const QFont *font = nullptr)
{
    auto *label = new SheetTextLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    Controls::setTextColour(label, Palette::Ink);
    if (font)
        label->setFont(*font);
    Controls::fitToText(label);
    return label;
}

QListWidget *hiddenList(QWidget *parent, const char *name, QPoint place)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(QRect(place, QSize(121, 40)));
    list->hide();
    return list;
}

} // namespace

AnswerSheetWindow::AnswerSheetWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreenWithMinimize, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Бланк відповідей"));
    setFont(Fonts::tahoma(11));
    buildControls();
    buildSheet();
    connect(m_workOnMistakesButton, &PictureImage::clicked, this, &AnswerSheetWindow::workOnMistakesRequested);
    connect(m_backToMainButton, &PictureImage::clicked, this, &AnswerSheetWindow::backToMainRequested);
    connect(m_answerFeedbackButton, &PictureImage::clicked, this, &AnswerSheetWindow::toggleAnswerFeedback);
}

void AnswerSheetWindow::buildControls()
{
    m_background = Controls::picture(this, Names::background, {0, 0});
    m_background->setPainting(InterfaceArt::backgroundSize(),
                              [](QPainter &p) { InterfaceArt::paintBackground(p, BandHeight); });
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_titleLabel = Controls::label(this, Names::titleLabel, {296, 17}, QStringLiteral("Бланк відповідей"),
                                   Fonts::verdana(21), Qt::white);
    m_dateLabel = Controls::label(this, Names::dateLabel, {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);

    m_sheetScroll = new QScrollArea(this);
    m_sheetScroll->setObjectName(QLatin1String(Names::sheetScroll));
    m_sheetScroll->setAccessibleName(QStringLiteral("Бланк відповідей"));
    m_sheetScroll->setGeometry(10, 66, 1000, 550);
    m_sheetScroll->setFrameShape(QFrame::NoFrame);
    m_sheetScroll->setVerticalScrollBar(new SheetScrollBar(Qt::Vertical));
    m_sheetScroll->setFont(Fonts::tahoma(16, true));
    QPalette white = m_sheetScroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_sheetScroll->setPalette(white);
    m_sheetScroll->setAutoFillBackground(true);

    const QFont totals = Fonts::verdana(12, true);
    m_offeredTotalsLabel = Controls::label(this, Names::offeredTotalsLabel, {8, 622}, QString(), totals, Palette::Ink);
    m_scoredTotalsLabel = Controls::label(this, Names::scoredTotalsLabel, {8, 642}, QString(), totals, Palette::Ink);
    m_verdictLabel = Controls::label(this, Names::verdictLabel, {8, 661}, QString(), totals, Palette::Ink);

    m_workOnMistakesButton = Controls::pictureButton(this, Names::workOnMistakesButton, {377, 699},
                                                     QStringLiteral("Робота над помилками"), {237, 35},
                                                     QStringLiteral("Робота над помилками"));
    m_workOnMistakesButton->hide();
    m_backToMainButton = Controls::pictureButton(this, Names::backToMainButton, {8, 699},
                                                 QStringLiteral("До головного вікна"), {237, 35},
                                                 QStringLiteral("До головного вікна"));
    // Offered once a check has run.
    m_answerFeedbackButton = Controls::pictureButton(this, Names::answerFeedbackButton, AnswerFeedbackPlace,
                                                     ShowAnswersCaption, AnswerFeedbackSize, ShowAnswersCaption);
    m_answerFeedbackButton->hide();

    m_givenList = hiddenList(this, Names::givenList, {234, 647});
    m_keyList = hiddenList(this, Names::keyList, {377, 647});
    m_resultList = hiddenList(this, Names::resultList, {521, 646});
    m_givenCaption = Controls::label(this, Names::givenCaption, {280, 628}, QStringLiteral("Выбранные"), font(),
                                     Palette::Ink);
    m_keyCaption = Controls::label(this, Names::keyCaption, {410, 628}, QStringLiteral("Правильные"), font(),
                                   Palette::Ink);
    m_resultCaption = Controls::label(this, Names::resultCaption, {554, 628}, QStringLiteral("Результат"), font(),
                                      Palette::Ink);
    for (QLabel *caption : {m_givenCaption, m_keyCaption, m_resultCaption})
        caption->hide();
}

void AnswerSheetWindow::buildSheet()
{
    m_page = new QWidget;
    m_page->setObjectName(QLatin1String(Names::page));
    m_page->setFixedSize(SheetSize);
    QPalette paper = m_page->palette();
    paper.setColor(QPalette::Window, Qt::white);
    m_page->setPalette(paper);
    m_page->setAutoFillBackground(true);
    // In the scroll area before anything is put on it, so that every label
    // sizes itself in the sheet's font.
    m_sheetScroll->setWidget(m_page);

    // The letter strip lies beneath every cell: a layout that shows it over
    // a grid row must not cover the grid's squares.
    buildCell(LetterStripPanel);
    for (int p = 1; p < LetterStripPanel; ++p)
        buildCell(p);
    cell(LetterStripPanel).panel->lower();

    const QFont variant = Fonts::arial(48, true);
    m_variantLabel = sheetLabel(m_page, QLatin1String(Names::variantLabel), {888, 0}, QStringLiteral("А"), &variant);
    const QFont notice = Fonts::tahoma(13);
    m_attentionLabel = sheetLabel(m_page, QLatin1String(Names::attentionLabel), {480, 10}, QStringLiteral("Увага!"),
                                  &notice);
    m_computerCheckLabel =
        sheetLabel(m_page, QLatin1String(Names::computerCheckLabel), {255, 32},
                   QStringLiteral("Цей бланк перевіряє комп'ютер! Ваші відповіді у бланку є результатом Вашої "
                                  "роботи."),
                   &notice);
    const QFont subject = Fonts::verdana(21, true);
    m_subjectLabel = sheetLabel(m_page, QLatin1String(Names::subjectLabel), {404, 66},
                                QStringLiteral("Українська мова"), &subject);
    m_sampleLabel = sheetLabel(m_page, QLatin1String(Names::sampleLabel), {289, 120},
                               QStringLiteral("У завданнях ваша відповідь позначена так:"));
    m_samplePicture = Controls::picture(m_page, Names::samplePicture, {672, 117});
    m_samplePicture->setPicture(crossedSamplePicture());
    m_feedbackLayer = new SheetFeedbackLayer(m_page);
}

void AnswerSheetWindow::buildCell(int panel)
{
    Cell &c = cell(panel);
    const PanelHome home = sheetPanelHome(panel);
    const QString name = sheetPanelName(panel);
    auto *frame = new QFrame(m_page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette silver = frame->palette();
    silver.setColor(QPalette::Window, Palette::Silver);
    silver.setColor(QPalette::WindowText, Palette::Ink);
    frame->setPalette(silver);
    c.panel = frame;

    const auto partName = [&name](const char *pattern, int index) {
        return QString::fromLatin1(pattern).arg(name).arg(index);
    };

    switch (home.Kind) {
    case PanelKind::ChoiceCell:
    case PanelKind::GridCell:
        frame->setGeometry(home.Left, home.Top, home.Width, home.Height);
        c.number = sheetLabel(frame, QString::fromLatin1(Names::cellNumber).arg(name), {home.LabelLeft, home.LabelTop},
                              QString());
        if (home.HasLetters) {
            // Only the top row of choice cells has a Д; a grid's columns stop at Г.
            const int letters = home.Kind == PanelKind::ChoiceCell ? 5 : 4;
            for (int k = 0; k < letters; ++k)
                c.letters.at(std::size_t(k)) = sheetLabel(frame, partName(Names::cellLetter, k + 1),
                                                          {CellLetterLefts.at(std::size_t(k)), CellLetterTop},
                                                          QString(AnswerLetters.at(k)));
        }
        for (int slot = 0; slot < home.PictureCount; ++slot) {
            auto *image = Controls::picture(frame, "", {home.PictureLeft, home.PictureTops.at(std::size_t(slot))});
            image->setObjectName(partName(Names::cellPicture, slot + 1));
            image->setPicture(emptySquaresPicture());
            c.pictures.at(std::size_t(slot)) = image;
            if (home.HasRowNumbers)
                sheetLabel(frame, partName(Names::cellRowNumber, slot + 1),
                           {8, home.PictureTops.at(std::size_t(slot)) + 3}, QString::number(slot + 1));
        }
        break;
    case PanelKind::LetterStrip:
        frame->setGeometry(home.Left, home.Top, home.Width, home.Height);
        for (int column = 0; column < int(ColumnLefts.size()); ++column) {
            const int groupLeft = ColumnLefts.at(std::size_t(column)) - ColumnLefts.front();
            for (int k = 0; k < 4; ++k)
                sheetLabel(frame, partName(Names::cellLetter, column * 4 + k + 1),
                           {groupLeft + CellLetterLefts.at(std::size_t(k)), 6}, QString(AnswerLetters.at(k)));
        }
        break;
    case PanelKind::Unused:
        if (panel >= 42 && panel <= 46) {
            frame->setGeometry(ColumnLefts.at(std::size_t(panel - 42)), UnusedEditsTop, ColumnWidth, 31);
            auto *edit = new QLineEdit(frame);
            edit->setObjectName(QString::fromLatin1(Names::cellEdit).arg(panel - 41));
            edit->setGeometry(21, 3, 100, 25);
            edit->setEnabled(false);
        } else {
            const int column = (panel - 58) % 6;
            frame->setGeometry(ColumnLefts.at(std::size_t(column)), UnusedGridsTop, ColumnWidth, 136);
        }
        break;
    }
    frame->hide();
}

void AnswerSheetWindow::onActivated()
{
    const TestRun &run = m_state.run;
    const StudentName &student = m_state.student;
    setWindowTitle(sectionCaption(run.SectionNumber, student.surname, student.name, student.patronymic));
    // Marks of an earlier check would not match the sheet this one draws.
    showPlainSheet();
    m_givenList->clear();
    m_keyList->clear();
    m_resultList->clear();

    for (const CheckOutcome &outcome : must(m_state.check())) {
        m_givenList->addItem(outcome.Given);
        m_keyList->addItem(outcome.Key);
        m_resultList->addItem(outcome.Word);
    }
    must(m_state.saveSolvedRecord());

    applyPlan(planSheet(run));
    // Each check is read from the top of the page.
    m_sheetScroll->verticalScrollBar()->setValue(0);

    m_workOnMistakesButton->show();
    const SheetTotals totals = m_state.takeTotals();
    if (totals.Line1) {
        m_offeredTotalsLabel->setText(*totals.Line1);
        m_offeredTotalsLabel->adjustSize();
    }
    m_scoredTotalsLabel->setText(totals.Line2);
    m_scoredTotalsLabel->adjustSize();

    const Verdict verdict = chooseVerdict(m_state.sheet.points, m_state.sheet.maxPoints, m_state.sheet.runMode);
    if (verdict.Text)
        m_verdictLabel->setText(*verdict.Text);
    m_verdictLabel->setFixedSize(850, 29);
    m_verdictLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_verdictLabel->setWordWrap(true);
    if (!verdict.offerWorkOnMistakes)
        m_workOnMistakesButton->hide();
    if (verdict.offerBackToMain)
        m_backToMainButton->show();
    m_answerFeedbackButton->show();
    Q_EMIT checked();
}

void AnswerSheetWindow::showPlainSheet()
{
    m_feedbackLayer->clear();
    m_answerFeedbackButton->setPicture(InterfaceArt::button(ShowAnswersCaption, AnswerFeedbackSize));
    m_answerFeedbackButton->setToolTip(ShowAnswersCaption);
}

void AnswerSheetWindow::toggleAnswerFeedback()
{
    if (m_feedbackLayer->marking()) {
        showPlainSheet();
        return;
    }
    QList<SheetFeedbackLayer::PlacedCell> placed;
    for (const CellFeedback &feedback : sheetFeedback(m_state.run, m_state.solved)) {
        const Cell &c = cell(feedback.Panel);
        if (c.panel->isHidden())
            continue;
        SheetFeedbackLayer::PlacedCell p{feedback, c.panel->geometry(), {}};
        // The first panel of a row lies beneath the whole row; its cell is its first column.
        p.cell.setWidth(std::min(p.cell.width(), ColumnWidth));
        for (int row = 0; row < feedback.Rows.size() && row < MaxPictureSlots; ++row) {
            if (const PictureImage *image = c.pictures.at(std::size_t(row)))
                p.rows.at(std::size_t(row)) = image->geometry().translated(p.cell.topLeft());
        }
        placed.append(p);
    }
    m_feedbackLayer->mark(placed);
    m_answerFeedbackButton->setPicture(InterfaceArt::button(HideAnswersCaption, AnswerFeedbackSize));
    m_answerFeedbackButton->setToolTip(HideAnswersCaption);
}

void AnswerSheetWindow::showDate(const QString &today)
{
    m_dateLabel->setText(today);
    m_dateLabel->adjustSize();
}

void AnswerSheetWindow::fitSheet()
{
    int bottom = m_samplePicture->geometry().bottom();
    for (const Cell &c : m_cells) {
        if (!c.panel->isHidden())
            bottom = std::max(bottom, c.panel->geometry().bottom());
    }
    m_page->setFixedHeight(std::min(SheetSize.height(), bottom + SheetMarginBelow));
}

// What a plan shows and hides is gathered and applied once at the end (or
// where it stops): the preparation hides every cell and the layout shows most
// of them again, and each real change of a widget's visibility costs events
// and a repaint.
struct AnswerSheetWindow::Visibility {
    std::array<bool, SheetPanelCount> panels{};
    std::array<std::array<bool, 5>, SheetPanelCount> letters{};
};

void AnswerSheetWindow::applyPlan(const SheetPlan &plan)
{
    Visibility shown;
    for (int p = 1; p <= SheetPanelCount; ++p) {
        const Cell &c = cell(p);
        shown.panels.at(std::size_t(p - 1)) = !c.panel->isHidden();
        for (std::size_t k = 0; k < c.letters.size(); ++k)
            shown.letters.at(std::size_t(p - 1)).at(k) = c.letters.at(k) && !c.letters.at(k)->isHidden();
    }
    const auto flush = qScopeGuard([this, &shown] {
        for (int p = 1; p <= SheetPanelCount; ++p) {
            Cell &c = cell(p);
            for (std::size_t k = 0; k < c.letters.size(); ++k) {
                QLabel *letter = c.letters.at(k);
                const bool visible = shown.letters.at(std::size_t(p - 1)).at(k);
                if (letter && letter->isHidden() == visible)
                    letter->setVisible(visible);
            }
            const bool visible = shown.panels.at(std::size_t(p - 1));
            if (c.panel->isHidden() == visible)
                c.panel->setVisible(visible);
        }
        fitSheet();
    });
    // Most cells share a handful of pattern pictures.
    QHash<QString, QPixmap> loaded;
    for (const SheetOp &op : plan)
        apply(op, shown, loaded);
}

void AnswerSheetWindow::apply(const SheetOp &op, Visibility &shown, QHash<QString, QPixmap> &loaded)
{
    Cell &c = cell(op.panel);
    switch (op.type) {
    case SheetOp::Type::Show:
    case SheetOp::Type::Hide: shown.panels.at(std::size_t(op.panel - 1)) = op.type == SheetOp::Type::Show; break;
    case SheetOp::Type::Move: c.panel->move(c.panel->x(), op.top); break;
    case SheetOp::Type::ShowLetter:
    case SheetOp::Type::HideLetter: {
        const qsizetype index = AnswerLetters.indexOf(op.letter);
        if (index >= 0 && c.letters.at(std::size_t(index)))
            shown.letters.at(std::size_t(op.panel - 1)).at(std::size_t(index)) = op.type == SheetOp::Type::ShowLetter;
        break;
    }
    case SheetOp::Type::SetNumber:
        if (c.number && c.number->text() != op.text) {
            c.number->setText(op.text);
            Controls::fitToText(c.number);
        }
        break;
    case SheetOp::Type::NumberLabelToLeftEdge:
        if (c.number)
            c.number->move(0, c.number->y());
        break;
    case SheetOp::Type::Picture: {
        PictureImage *image = op.slot >= 1 && op.slot <= MaxPictureSlots ? c.pictures.at(std::size_t(op.slot - 1))
                                                                         : nullptr;
        if (!op.file || !image)
            break;
        auto found = loaded.find(*op.file);
        if (found == loaded.end())
            found = loaded.insert(*op.file, must(m_services.pictures.load(*op.file)));
        if (image->source() != *op.file || image->pixmap().cacheKey() != found->cacheKey())
            image->setPicture(*found);
        image->setSource(*op.file);
        break;
    }
    }
}

void AnswerSheetWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}
