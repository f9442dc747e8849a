#pragma once

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"

#include <QString>
#include <QStringList>

// The lines of a Windows-1251 text file. A line asked for beyond the end of
// the file reads as empty text, as the content's readers expect.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(QStringList lines) : m_lines(std::move(lines)) {}

    QString line(int number) const; // 1-based
    int count() const { return int(m_lines.size()); }
    const QStringList &all() const { return m_lines; }

private:
    QStringList m_lines;
};

namespace TextFile {

// How a file's bytes become text: content a teacher may have saved as UTF-8
// is read as UTF-8 when it is valid UTF-8; the state files, which only the
// program writes, are Windows-1251 whatever their bytes look like, so that
// what was written reads back the same.
enum class Decoding { Content, Cp1251 };

// Reads a whole file. Lines end at CR LF, LF or a lone CR.
Result<TextLines> read(const ContentRoot &root, const QString &windowsPath, Decoding decoding = Decoding::Content);
// Reads a file already located; a failure names it by its content path.
Result<TextLines> readLocated(const QString &path, const QString &windowsPath, Decoding decoding = Decoding::Content);

// Replaces the file in one step (a temporary file renamed over it), so that a
// crash or a full disk never leaves it half written. Lines are joined with
// CR LF; `endWithLineEnd` decides whether the last one is ended too.
Status write(const ContentRoot &root, const QString &windowsPath, const QStringList &lines, bool endWithLineEnd);

QStringList splitLines(const QString &text);

} // namespace TextFile
