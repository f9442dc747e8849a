#pragma once

#include "core/report/WordBridge.h"

#include <chrono>

// Passes each call on to another word processor while the whole report is
// within its bound; once the bound has passed, every further call fails at
// once, so that a report of many slow steps still ends. The time the print
// dialog is open is the student's, not the office's, and does not count.
// Each single call is bounded by the bridge itself.
class BoundedWord final : public WordBridge {
public:
    BoundedWord(WordBridge &word, std::chrono::milliseconds bound);

    // Whether a call was turned down because the bound had passed.
    bool outlived() const { return m_outlived; }

    bool StartWord() noexcept override;
    bool SetWordVisible(bool visible) noexcept override;
    bool OpenDocument(const QString &path) noexcept override;
    bool MoveSelectionToStart() noexcept override;
    bool ReplaceFirst(const QString &search, const QString &replacement) noexcept override;
    bool AppendText(const QString &text) noexcept override;
    bool SaveDocumentAs(const QString &path) noexcept override;
    bool CloseDocument() noexcept override;
    // Always passed on: the office must be ended whatever the time.
    bool QuitWord() noexcept override;
    bool ShowPrintDialog() noexcept override;

private:
    using Clock = std::chrono::steady_clock;

    template<typename Call>
    bool withinBound(Call call) noexcept;

    WordBridge &m_word;
    Clock::duration m_left;
    bool m_outlived = false;
};
