#include "gui/exam/SingleChoicePanel.h"

#include "gui/exam/AnswerBox.h"

namespace {

// The form's name of the panel: its objectName, how tests and the program's
// history find it. The letters and boxes are named by
// AnswerBoxes::SingleLetterNames and AnswerBoxes::SingleBoxNames.
namespace Names {
constexpr char panel[] = "Panel1";
} // namespace Names

constexpr int Left = 6, Pitch = 39, LetterTop = 6, BoxTop = 40;
constexpr QSize PanelSize(200, 78);

} // namespace

SingleChoicePanel::SingleChoicePanel(PictureCache &pictures, QWidget *parent)
    : BoxRowPanel(pictures, Names::panel, PanelSize, parent)
{
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = Left + Pitch * (k - 1);
        QLabel *letter = AnswerBox::letter(this, AnswerBoxes::SingleLetterNames[k - 1], {left, LetterTop}, k);
        addBox(k,
               AnswerBox::box(this, AnswerBoxes::SingleBoxNames[k - 1], {left, BoxTop},
                              QString(AnswerBoxes::letter(k))),
               letter);
    }
}

void SingleChoicePanel::showShape(int layout)
{
    showFirst(AnswerBoxes::singleChoiceBoxes(layout));
}

void SingleChoicePanel::showMarked(int box)
{
    showMarkedWhere([box](int k) { return k == box; });
}
