#include "gui/exam/MultipleChoicePanel.h"

#include "gui/exam/AnswerBox.h"

namespace {

// The form's name of the panel: its objectName, how tests and the program's
// history find it. The boxes and letters are named by
// AnswerBoxes::MultipleBoxNames and AnswerBoxes::MultipleLetterNames.
namespace Names {
constexpr char panel[] = "Panel2";
} // namespace Names

constexpr int Left = 10, Pitch = 97, Top = 7;
constexpr QSize PanelSize(493, 48);

} // namespace

MultipleChoicePanel::MultipleChoicePanel(PictureCache &pictures, QWidget *parent)
    : BoxRowPanel(pictures, Names::panel, PanelSize, parent)
{
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = Left + Pitch * (k - 1);
        PictureImage *box = AnswerBox::box(this, AnswerBoxes::MultipleBoxNames[k - 1], {left, Top},
                                           QString(AnswerBoxes::letter(k)));
        addBox(k, box,
               AnswerBox::letter(this, AnswerBoxes::MultipleLetterNames[k - 1], {left + AnswerBox::Size + 4, Top + 3},
                                 k));
    }
}

void MultipleChoicePanel::showShape(int layout)
{
    showFirst(AnswerBoxes::multipleChoiceBoxes(layout));
}

void MultipleChoicePanel::showMarks(const TaskSlot &slot)
{
    showMarkedWhere([&slot](int k) { return AnswerBoxes::isMultipleMarked(slot, k); });
}

void MultipleChoicePanel::showMark(int box, bool marked)
{
    showOneMark(box, marked);
}
