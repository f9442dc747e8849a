#include "office/LibreOfficeBridge.h"

#include "office/OfficeProcess.h"
#include "office/UnoValues.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <vector>

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;
using Uno::fileUrl;
using Uno::ou;
using Uno::properties;
using Uno::property;
using Uno::qs;
using std::chrono::milliseconds;

namespace {

// Whether a range lies in the body text, directly or in a table of it (at
// any depth). Headers, footers, frames and notes are texts of their own.
// The body refuses to compare a range outside it, table cells included, so a
// cell counts by where its table is anchored.
bool inBody(Reference<css::text::XTextRange> range, const Reference<css::text::XText> &body)
{
    Reference<css::text::XTextRangeCompare> compare(body, UNO_QUERY_THROW);
    for (int depth = 0; depth < 16 && range.is(); ++depth) {
        try {
            compare->compareRegionStarts(range, range);
            return true;
        } catch (const css::lang::IllegalArgumentException &) {
        }
        Reference<css::beans::XPropertySet> properties(range, UNO_QUERY);
        Reference<css::text::XTextTable> table;
        try {
            if (!properties.is() || !(properties->getPropertyValue(OUString("TextTable")) >>= table))
                return false;
        } catch (const css::beans::UnknownPropertyException &) {
            return false;
        }
        if (!table.is())
            return false;
        range = Reference<css::text::XTextContent>(table, UNO_QUERY_THROW)->getAnchor();
    }
    return false;
}

// An open document and the objects every operation on it needs, fetched once:
// each is a round trip to the office.
class LoadedDocument {
public:
    LoadedDocument(Reference<css::lang::XComponent> model, QString path)
        : m_model(std::move(model)), m_path(std::move(path))
    {
    }

    const Reference<css::lang::XComponent> &model() const { return m_model; }
    const QString &path() const { return m_path; }

    // The selection was put at the start of the body and nothing replaced
    // since. Not on loading: a document may come with a cursor position.
    bool selectionAtStart = false;

    const Reference<css::text::XText> &body()
    {
        if (!m_body.is()) {
            m_body = Reference<css::text::XTextDocument>(m_model, UNO_QUERY_THROW)->getText();
            if (!m_body.is())
                throw css::uno::RuntimeException();
        }
        return m_body;
    }

    const Reference<css::text::XTextViewCursor> &viewCursor()
    {
        if (!m_cursor.is()) {
            Reference<css::frame::XModel> document(m_model, UNO_QUERY_THROW);
            Reference<css::text::XTextViewCursorSupplier> supplier(document->getCurrentController(), UNO_QUERY_THROW);
            m_cursor = supplier->getViewCursor();
            if (!m_cursor.is())
                throw css::uno::RuntimeException();
        }
        return m_cursor;
    }

    // The first occurrence of `search` after `from` (from the start of the
    // body when `from` is empty), if it lies in the body text. Searching runs
    // on into headers, footers and frames after the body; a hit there is no
    // hit for us. From the start, findFirst is used: findNext from the start
    // of a body that opens with a table misses that table.
    Reference<css::text::XTextRange> findInBody(const Reference<css::text::XTextRange> &from, const QString &search)
    {
        if (!m_descriptor.is()) {
            m_searchable.set(m_model, UNO_QUERY_THROW);
            m_descriptor = m_searchable->createSearchDescriptor();
            Reference<css::beans::XPropertySet> options(m_descriptor, UNO_QUERY_THROW);
            options->setPropertyValue(OUString("SearchCaseSensitive"), Any(true));
            options->setPropertyValue(OUString("SearchRegularExpression"), Any(false));
            options->setPropertyValue(OUString("SearchWords"), Any(false));
            options->setPropertyValue(OUString("SearchSimilarity"), Any(false));
            options->setPropertyValue(OUString("SearchBackwards"), Any(false));
        }
        m_descriptor->setSearchString(ou(search));
        Reference<css::text::XTextRange> found(
            from.is() ? m_searchable->findNext(from, m_descriptor) : m_searchable->findFirst(m_descriptor), UNO_QUERY);
        if (!found.is() || !inBody(found, body()))
            return {};
        return found;
    }

private:
    Reference<css::lang::XComponent> m_model;
    QString m_path;
    Reference<css::text::XText> m_body;
    Reference<css::text::XTextViewCursor> m_cursor;
    Reference<css::util::XSearchable> m_searchable;
    Reference<css::util::XSearchDescriptor> m_descriptor;
};

} // namespace

class LibreOfficeBridge::Impl {
public:
    Impl(QString program, OfficeTimeBounds bounds) : m_program(std::move(program)), m_bounds(bounds) {}

    bool start();
    bool quit();
    bool print();

    LoadedDocument *active() { return m_documents.empty() ? nullptr : &m_documents.back(); }

    QString m_program;
    OfficeTimeBounds m_bounds;
    // Declared before the office, which lets go of them whenever it is ended.
    std::vector<LoadedDocument> m_documents;
    OfficeProcess m_office{[this] { m_documents.clear(); }};
    bool m_visible = false;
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

bool LibreOfficeBridge::Impl::print()
{
    LoadedDocument *document = active();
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
    const QFileInfo file(document->path());
    printer.setDocName(file.completeBaseName());
    // With no printer installed the dialog can only write a PDF; propose it
    // beside the document instead of somewhere in the home folder.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".pdf"));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | (pages > 0 ? QAbstractPrintDialog::PrintPageRange : QAbstractPrintDialog::PrintDialogOptions()));
    if (pages > 0)
        dialog.setMinMax(1, pages);
    if (dialog.exec() != QDialog::Accepted)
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
            options.push_back(property(
                "Pages", Any(ou(QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage())))));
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

LibreOfficeBridge::~LibreOfficeBridge()
{
    if (d->m_office.running())
        d->quit();
}

bool LibreOfficeBridge::StartWord() noexcept
{
    try {
        if (d->m_office.running())
            d->quit();
        return d->start();
    } catch (...) {
        d->m_office.abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::SetWordVisible(bool visible) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        for (const LoadedDocument &document : d->m_documents) {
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
        const QFileInfo file(path);
        if (!file.isFile())
            return false;
        const Sequence<css::beans::PropertyValue> arguments = properties({
            property("Hidden", Any(!d->m_visible)),
            property("MacroExecutionMode", Any(sal_Int16(0))),
            property("UpdateDocMode", Any(sal_Int16(0))),
        });
        Reference<css::lang::XComponent> model = d->m_office.desktop()->loadComponentFromURL(
            fileUrl(file.absoluteFilePath()), OUString("_blank"), 0, arguments);
        if (!model.is())
            return false;
        // Only a text document has the body, selection and search we work on.
        if (!Reference<css::text::XTextDocument>(model, UNO_QUERY).is()) {
            Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            return false;
        }
        d->m_documents.emplace_back(model, file.absoluteFilePath());
        return true;
    });
}

bool LibreOfficeBridge::MoveSelectionToStart() noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        // Only a replacement moves the selection away from the start; moving
        // it there again when it is there would only cost a redraw.
        if (!document->selectionAtStart)
            document->viewCursor()->gotoRange(document->body()->getStart(), false);
        document->selectionAtStart = true;
        return true;
    });
}

bool LibreOfficeBridge::ReplaceFirst(const QString &search, const QString &replacement) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document || search.isEmpty())
            return false;
        const Reference<css::text::XTextViewCursor> &cursor = document->viewCursor();
        Reference<css::text::XTextRange> found =
            document->findInBody(document->selectionAtStart ? nullptr : cursor->getEnd(), search);
        if (!found.is())
            return false;
        // Setting the found range's text keeps its character formatting.
        found->setString(ou(replacement));
        cursor->gotoRange(found->getEnd(), false);
        document->selectionAtStart = false;
        return true;
    });
}

bool LibreOfficeBridge::AppendText(const QString &text) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        const Reference<css::text::XText> &body = document->body();
        QString normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList paragraphs = normalised.split(u'\n');
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                body->insertControlCharacter(body->getEnd(), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
            if (!paragraphs.at(i).isEmpty())
                body->insertString(body->getEnd(), ou(paragraphs.at(i)), false);
        }
        return true;
    });
}

bool LibreOfficeBridge::SaveDocumentAs(const QString &path) noexcept
{
    return SaveDocumentWithFilter(path, QStringLiteral("Rich Text Format"));
}

bool LibreOfficeBridge::SaveDocumentWithFilter(const QString &path, const QString &filterName) noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        // The office would make missing folders; the report folder must
        // already be there.
        if (!document || path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return false;
        // Stored to the new file only: the document (and the file it came
        // from) stays as it was.
        Reference<css::frame::XStorable> storable(document->model(), UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(path), properties({property("FilterName", Any(ou(filterName))),
                                                         property("Overwrite", Any(true))}));
        return true;
    });
}

bool LibreOfficeBridge::CloseDocument() noexcept
{
    return d->m_office.guarded(d->m_bounds.call, [&] {
        if (d->m_documents.empty())
            return false;
        const Reference<css::lang::XComponent> model = d->m_documents.back().model();
        d->m_documents.pop_back();
        Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
        if (modifiable.is())
            modifiable->setModified(false);
        Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            model->dispose();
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

std::optional<QStringList> LibreOfficeBridge::BodyParagraphs() noexcept
{
    QStringList paragraphs;
    const bool ok = d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        Reference<css::container::XEnumerationAccess> body(document->body(), UNO_QUERY_THROW);
        Reference<css::container::XEnumeration> elements = body->createEnumeration();
        while (elements->hasMoreElements()) {
            const Any element = elements->nextElement();
            Reference<css::text::XTextTable> table(element, UNO_QUERY);
            if (table.is()) {
                for (const OUString &cell : table->getCellNames()) {
                    Reference<css::text::XText> cellText(table->getCellByName(cell), UNO_QUERY_THROW);
                    paragraphs.append(qs(cellText->getString()));
                }
                continue;
            }
            Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
            if (paragraph.is())
                paragraphs.append(qs(paragraph->getString()));
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return paragraphs;
}

std::optional<bool> LibreOfficeBridge::IsBold(const QString &text) noexcept
{
    bool bold = false;
    const bool ok = d->m_office.guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        Reference<css::text::XTextRange> found = document->findInBody(nullptr, text);
        if (!found.is())
            return false;
        float weight = 0;
        Reference<css::beans::XPropertySet>(found, UNO_QUERY_THROW)->getPropertyValue(OUString("CharWeight")) >>= weight;
        bold = weight >= css::awt::FontWeight::BOLD;
        return true;
    });
    if (!ok)
        return std::nullopt;
    return bold;
}
