#include "office/LibreOfficeBridge.h"

#include "office/OfficeProcess.h"
#include "office/UnoDocument.h"
#include "office/UnoValues.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <algorithm>
#include <utility>
#include <vector>

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;
using std::chrono::milliseconds;
using Uno::fileUrl;
using Uno::ou;
using Uno::properties;
using Uno::property;

class LibreOfficeBridge::Impl {
public:
    Impl(QString program, OfficeTimeBounds bounds) : m_program(std::move(program)), m_bounds(bounds) {}

    bool start();
    bool quit();
    bool print();

    UnoDocument *active() { return m_documents.empty() ? nullptr : &m_documents.back(); }

    QString m_program;
    OfficeTimeBounds m_bounds;
    // Declared before the office, which lets go of them whenever it is ended.
    std::vector<UnoDocument> m_documents;
    OfficeProcess m_office{[this] { m_documents.clear(); }};
    bool m_visible = false;
    // Started by PrepareWord and not yet taken by StartWord.
    bool m_prepared = false;
};

bool LibreOfficeBridge::Impl::start()
{
    if (!m_office.start(m_program, m_bounds.start))
        return false;
    m_visible = false;
    return true;
}

bool LibreOfficeBridge::Impl::quit()
{
    // Unmodified documents close without asking; a modified one would make
    // terminate() wait for an answer to "Save changes?".
    return m_office.quit(m_bounds.call, m_bounds.quit, [this] {
        for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document) {
            try {
                Reference<css::util::XModifiable> modifiable(document->model(), UNO_QUERY);
                if (modifiable.is())
                    modifiable->setModified(false);
                Reference<css::util::XCloseable> closeable(document->model(), UNO_QUERY);
                if (closeable.is())
                    closeable->close(true);
            } catch (...) {
            }
        }
        m_documents.clear();
    });
}

namespace {

// Qt's print dialog over the program's windows, on the thread that owns them
// whichever thread the report runs on; that thread keeps its event loop
// running while the report is made. False when the student cancelled.
bool askForPrinter(QPrinter &printer, const QString &documentPath, int pages)
{
    const auto ask = [&] {
        const QFileInfo file(documentPath);
        printer.setDocName(file.completeBaseName());
        // With no printer installed the dialog can only write a PDF; propose it
        // beside the document instead of somewhere in the home folder.
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer.setOutputFileName(file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".pdf"));
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                          | (pages > 0 ? QAbstractPrintDialog::PrintPageRange
                                       : QAbstractPrintDialog::PrintDialogOptions()));
        if (pages > 0)
            dialog.setMinMax(1, pages);
        return dialog.exec() == QDialog::Accepted;
    };
    QCoreApplication *application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return ask();
    bool accepted = false;
    QMetaObject::invokeMethod(
        application, [&] { accepted = ask(); }, Qt::BlockingQueuedConnection);
    return accepted;
}

} // namespace

bool LibreOfficeBridge::Impl::print()
{
    UnoDocument *document = active();
    if (!m_office.running() || !document)
        return false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;

    int pages = 0;
    m_office.guarded(m_bounds.call, [&] {
        const Reference<css::text::XTextViewCursor> &cursor = document->viewCursor();
        Reference<css::text::XTextRange> where = cursor->getStart();
        Reference<css::text::XPageCursor> pageCursor(cursor, UNO_QUERY_THROW);
        pageCursor->jumpToLastPage();
        pages = pageCursor->getPage();
        cursor->gotoRange(where, false);
        return true;
    });
    if (!m_office.running())
        return false;

    QPrinter printer;
    if (!askForPrinter(printer, document->path(), pages))
        return true;
    // The office may have gone while the dialog was open.
    document = active();
    if (!m_office.running() || !document)
        return false;

    return m_office.guarded(m_bounds.print, [&] {
        Reference<css::view::XPrintable> printable(document->model(), UNO_QUERY_THROW);
        std::vector<css::beans::PropertyValue> options{
            property("Wait", Any(true)),
            property("CopyCount", Any(sal_Int16(std::max(1, printer.copyCount())))),
            property("Collate", Any(printer.collateCopies())),
        };
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
            options.push_back(property("Pages",
                                       Any(ou(QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage())))));
        if (!printer.outputFileName().isEmpty()) {
            options.push_back(property("FileName", Any(fileUrl(printer.outputFileName()))));
        } else {
            const OUString name = ou(printer.printerName());
            printable->setPrinter(properties({property("Name", Any(name))}));
            // An unknown name is ignored without a word: check what it took.
            OUString chosen;
            for (const css::beans::PropertyValue &setting : printable->getPrinter()) {
                if (setting.Name == "Name")
                    setting.Value >>= chosen;
            }
            if (chosen != name)
                return false;
        }
        printable->print(Sequence<css::beans::PropertyValue>(options.data(), sal_Int32(options.size())));
        return true;
    });
}

QString LibreOfficeBridge::defaultOfficeProgram()
{
    return QStringLiteral(ZNO_OFFICE_PROGRAM_DIR "/soffice");
}

LibreOfficeBridge::LibreOfficeBridge(QString officeProgram, OfficeTimeBounds bounds)
    : d(std::make_unique<Impl>(std::move(officeProgram), bounds))
{
}

void LibreOfficeBridge::keepProfileIn(const QString &folder)
{
    d->m_office.keepProfileIn(folder);
}

LibreOfficeBridge::~LibreOfficeBridge()
{
    if (d->m_office.running())
        d->quit();
}

bool LibreOfficeBridge::StartWord() noexcept
{
    try {
        // An office started ahead and untouched since is as good as new.
        if (std::exchange(d->m_prepared, false) && d->m_office.running() && d->m_documents.empty())
            return true;
        if (d->m_office.running())
            d->quit();
        return d->start();
    } catch (...) {
        d->m_office.abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::PrepareWord() noexcept
{
    try {
        if (d->m_office.running())
            return false;
        d->m_prepared = d->start();
        return d->m_prepared;
    } catch (...) {
        d->m_office.abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::SetWordVisible(bool visible) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        for (const UnoDocument &document : d->m_documents) {
            Reference<css::frame::XModel> model(document.model(), UNO_QUERY_THROW);
            model->getCurrentController()->getFrame()->getContainerWindow()->setVisible(visible);
        }
        d->m_visible = visible;
        return true;
    });
}

bool LibreOfficeBridge::OpenDocument(const QString &path) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        std::optional<UnoDocument> document = UnoDocument::load(d->m_office.desktop(), path, !d->m_visible);
        if (!document)
            return false;
        d->m_documents.push_back(std::move(*document));
        return true;
    });
}

bool LibreOfficeBridge::MoveSelectionToStart() noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        UnoDocument *document = d->active();
        if (!document)
            return false;
        document->moveSelectionToStart();
        return true;
    });
}

bool LibreOfficeBridge::ReplaceFirst(const QString &search, const QString &replacement) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        UnoDocument *document = d->active();
        return document && document->replaceFirst(search, replacement);
    });
}

bool LibreOfficeBridge::AppendText(const QString &text) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        UnoDocument *document = d->active();
        if (!document)
            return false;
        document->append(text);
        return true;
    });
}

bool LibreOfficeBridge::SaveDocumentAs(const QString &path) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        UnoDocument *document = d->active();
        return document && document->saveAs(path, QStringLiteral("Rich Text Format"));
    });
}

bool LibreOfficeBridge::CloseDocument() noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        if (d->m_documents.empty())
            return false;
        UnoDocument document = std::move(d->m_documents.back());
        d->m_documents.pop_back();
        document.close();
        return true;
    });
}

bool LibreOfficeBridge::QuitWord() noexcept
{
    try {
        return d->quit();
    } catch (...) {
        d->m_office.abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::ShowPrintDialog() noexcept
{
    try {
        return d->print();
    } catch (...) {
        return false;
    }
}
