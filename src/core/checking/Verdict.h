#pragma once

#include <QString>

#include <optional>

// How the student reached the sheet, as the launch records it.
namespace RunModes {
inline constexpr int OneSection = 0;
inline constexpr int ControlTest = 1;
inline constexpr int FifthSection = 2; // the fifth section's own entry
} // namespace RunModes

// What the sheet does with the verdict line and the two buttons once the
// totals are known. The window offers work on mistakes before it applies
// this, so the flags only ever take the offer away or add the way back.
struct Verdict {
    std::optional<QString> Text;     // nothing: the verdict line keeps the text it has
    bool offerWorkOnMistakes = true; // "Робота над помилками"
    bool offerBackToMain = false;    // "До головного вікна"; never withdrawn here
};

// RunMode 0 and 2 get the verdict of one section, RunMode 1 that of the
// control test; any other RunMode gets no text. Full points hide work on
// mistakes, since there is nothing left to correct. A maximum of 0 or less
// has no share to judge by: no text, and work on mistakes stays offered.
// After the control test work on mistakes is never offered.
Verdict chooseVerdict(int points, int maxPoints, int runMode);

// The five texts of a column, best band first; the tests and the report
// read them from here.
QString verdictText(int band, int runMode); // band 0 … 4
