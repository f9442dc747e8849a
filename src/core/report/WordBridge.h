#pragma once

#include <QString>

// The word processor as the work report needs it: ten small operations, each
// telling only whether it worked. None of them shows a message or lets an
// error out; the caller decides what a false result means.
//
// The "selection" is a position (or span) in the body text of the active
// document, the one opened last and not yet closed. Before StartWord and
// after QuitWord every operation except StartWord returns false.
class WordBridge {
public:
    virtual ~WordBridge() = default;

    // Starts a new word processor of its own, never one that is already running.
    virtual bool StartWord() noexcept = 0;
    virtual bool SetWordVisible(bool visible) noexcept = 0;
    virtual bool OpenDocument(const QString &path) noexcept = 0;
    // Puts the selection at the start of the body text.
    virtual bool MoveSelectionToStart() noexcept = 0;
    // Looks for `search` from the selection onwards (exact case, plain text,
    // body text only), puts `replacement` in its place with the formatting the
    // found text had, and leaves the selection after it. False when the text
    // does not occur after the selection.
    virtual bool ReplaceFirst(const QString &search, const QString &replacement) noexcept = 0;
    // Adds text after the last character of the document, wherever the
    // selection is. "\n" starts a new paragraph, "\t" is a tab.
    virtual bool AppendText(const QString &text) noexcept = 0;
    // Saves the active document under a new name as a rich-text file; the
    // file it was opened from stays as it was.
    virtual bool SaveDocumentAs(const QString &path) noexcept = 0;
    // Closes the active document without saving it.
    virtual bool CloseDocument() noexcept = 0;
    // Ends the word processor; open documents are closed without saving.
    virtual bool QuitWord() noexcept = 0;
    // Lets the student print the active document and returns once the
    // dialog is closed: true whether the student printed or cancelled.
    virtual bool ShowPrintDialog() noexcept = 0;

    // Not one of the ten: starts the word processor ahead of a report, while
    // the student still reads the answer sheet, so that the StartWord that
    // follows takes it as it is. False when it could not; StartWord then
    // starts one as usual. A bridge that cannot prepare does nothing.
    virtual bool PrepareWord() noexcept { return false; }

protected:
    WordBridge() = default;
    WordBridge(const WordBridge &) = default;
    WordBridge &operator=(const WordBridge &) = default;
};
