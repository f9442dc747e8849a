#pragma once

#include "core/report/WordBridge.h"

#include <QString>

#include <chrono>
#include <memory>

// How long each kind of call may take before the office counts as hung and is
// ended. The student waits that long at most, so they leave room only where
// a busy machine needs it: a start creates a fresh profile (1–2 s normally), a
// print hands the pages to the print system, a quit lets the office end by
// itself before it is killed. Other calls take milliseconds.
struct OfficeTimeBounds {
    std::chrono::milliseconds start{10000};
    std::chrono::milliseconds call{4000};
    std::chrono::milliseconds print{10000};
    std::chrono::milliseconds quit{4000};
};

// WordBridge over a private LibreOffice Writer, driven through UNO.
//
// Each StartWord launches an office process of our own: a fresh temporary
// profile (no locking, macros off, no autosave or recovery) and a pipe name
// nobody can guess, so it never attaches to an office the student has open
// and nothing else attaches to ours. Documents load hidden with macros never
// run. Every call has a time bound: when the office hangs or dies, the
// process group is killed and the call (and every later one) returns false.
// QuitWord leaves no process and no profile behind.
//
// The calls may come from any one thread at a time; the print dialog is
// Qt's own (see ShowPrintDialog) and always opens on the QApplication's
// thread, which must then be running its event loop.
class LibreOfficeBridge final : public WordBridge {
public:
    // soffice of the LibreOffice this program was built against.
    static QString defaultOfficeProgram();

    explicit LibreOfficeBridge(QString officeProgram = defaultOfficeProgram(), OfficeTimeBounds bounds = {});
    ~LibreOfficeBridge() override;

    // Starts every office in this profile folder, kept between reports,
    // instead of a fresh one each time (see OfficeProcess::keepProfileIn).
    void keepProfileIn(const QString &folder);

    LibreOfficeBridge(const LibreOfficeBridge &) = delete;
    LibreOfficeBridge &operator=(const LibreOfficeBridge &) = delete;

    bool StartWord() noexcept override;
    bool SetWordVisible(bool visible) noexcept override;
    bool OpenDocument(const QString &path) noexcept override;
    bool MoveSelectionToStart() noexcept override;
    bool ReplaceFirst(const QString &search, const QString &replacement) noexcept override;
    bool AppendText(const QString &text) noexcept override;
    bool SaveDocumentAs(const QString &path) noexcept override;
    bool CloseDocument() noexcept override;
    bool QuitWord() noexcept override;
    // Qt's print dialog over the program's windows: it is modal to them (no
    // click can reach the program while it is open), lists the system's
    // printers and "print to file", and tells for certain when it closed.
    // The office then prints the document to the chosen printer or PDF file.
    bool ShowPrintDialog() noexcept override;
    bool PrepareWord() noexcept override;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
