#include "core/exam/AnswerBoxes.h"

namespace AnswerBoxes {

const std::array<const char *, MaxTasks> AcceptedMarkNames{
    "Image40", "Image41", "Image42", "Image43", "Image44", "Image45", "Image46", "Image47", "Image48", "Image49",
    "Image50", "Image51", "Image52", "Image53", "Image54", "Image55", "Image56", "Image57", "Image58", "Image59",
    "Image60", "Image61", "Image62", "Image63", "Image64", "Image65", "Image66", "Image67", "Image68", "Image69",
    "Image7",  "Image8",  "Image14", "Image15", "Image21", "Image27", "Image74", "Image75", "Image76", "Image77",
};

const std::array<const char *, MaxTasks> TaskNumberNames{
    "Label25", "Label26", "Label27", "Label28", "Label29", "Label30", "Label31", "Label32", "Label33", "Label34",
    "Label35", "Label36", "Label37", "Label38", "Label39", "Label40", "Label41", "Label42", "Label43", "Label44",
    "Label45", "Label46", "Label47", "Label48", "Label49", "Label50", "Label51", "Label52", "Label53", "Label54",
    "Label7",  "Label13", "Label14", "Label21", "Label62", "Label64", "Label71", "Label72", "Label73", "Label74",
};

namespace {

// Puts `c` at 1-based position `pos`, lengthening the text with blanks if a
// damaged slot were ever shorter.
void putAt(QString &text, int pos, QChar c)
{
    if (text.size() < pos)
        text.append(QString(pos - text.size(), u' '));
    text[pos - 1] = c;
}

} // namespace

QChar letter(int box)
{
    return AnswerLetters.at(box - 1);
}

QString singleChoicePattern(int box)
{
    QString pattern(7, u'0');
    pattern[box - 1] = u'1';
    return pattern;
}

void writeSingleChoice(TaskSlot &slot, int box)
{
    slot.GivenAnswer = QString(letter(box));
    slot.ChoicePattern = singleChoicePattern(box);
}

bool isMultipleMarked(const TaskSlot &slot, int box)
{
    return slot.ChoicePattern.size() >= box && slot.ChoicePattern.at(box - 1) == u'1';
}

void writeMultipleChoice(TaskSlot &slot, int box, bool marked)
{
    putAt(slot.GivenAnswer, 2 * box - 1, marked ? letter(box) : QChar(u' '));
    putAt(slot.ChoicePattern, box, marked ? u'1' : u'0');
}

void writeGridChoice(TaskSlot &slot, int row, int column)
{
    putAt(slot.GivenAnswer, 2 * row - 1, letter(column));
    putAt(slot.ChoicePattern, row, u'1');
}

void writeTypedAnswer(TaskSlot &slot, const QString &text)
{
    slot.GivenAnswer = text;
}

int markedSingleBox(const QString &choicePattern)
{
    for (int box = 1; box <= Letters; ++box) {
        if (choicePattern == singleChoicePattern(box))
            return box;
    }
    return 0;
}

int gridColumn(const QString &givenAnswer, int row)
{
    const int pos = 2 * row - 1;
    if (givenAnswer.size() < pos)
        return 0;
    const qsizetype column = AnswerLetters.left(columnsInRow(row)).indexOf(givenAnswer.at(pos - 1));
    return int(column + 1);
}

std::optional<int> singleChoiceBoxes(int layout)
{
    switch (layout) {
    case 4: return 4;
    case 5: return 5;
    default: return std::nullopt;
    }
}

std::optional<int> multipleChoiceBoxes(int layout)
{
    switch (layout) {
    case 4: return 4;
    case 5:
    case 6:
    case 7: return 5;
    default: return std::nullopt;
    }
}

std::optional<GridShape> gridShape(int layout)
{
    switch (layout) {
    case 54: return GridShape{5, 4, false};
    case 53: return GridShape{5, 3, false};
    case 52: return GridShape{5, 2, false};
    case 44: return GridShape{4, 4, false};
    case 4: return GridShape{4, 4, false};
    case 5:
    case 6: return GridShape{4, 4, true};
    default: return std::nullopt;
    }
}

int boxForKey(const QString &keyText)
{
    if (keyText.size() != 1)
        return 0;
    static const std::array<QString, 3> keys{QStringLiteral("АБВГД"), QStringLiteral("12345"), QStringLiteral("f,dul")};
    const QString lower = keyText.toLower();
    const QString upper = keyText.toUpper();
    for (const QString &row : keys) {
        for (const QString &candidate : {keyText, lower, upper}) {
            if (const qsizetype at = row.indexOf(candidate); at >= 0)
                return int(at + 1);
        }
    }
    return 0;
}

} // namespace AnswerBoxes
