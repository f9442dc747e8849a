#pragma once

#include <QString>

#include <optional>

// The one reader of numbers written in content and state files. A sign is
// allowed, blanks (code 32 or less) around the number are skipped, and a
// value beyond a billion is refused rather than wrapped.
namespace Numbers {

// The whole text is the number: "12", " 7", "-3". "12 хв" is not.
std::optional<int> wholeNumber(const QString &text);

// The number a text starts with: "44 рядки" gives 44. State files and the
// task files' shape line are read this way, as the packs write them.
std::optional<int> leadingNumber(const QString &text);

} // namespace Numbers
