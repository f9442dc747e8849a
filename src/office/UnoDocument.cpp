#include "office/UnoDocument.h"

#include "office/UnoValues.h"

#include <QFileInfo>
#include <QStringList>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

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

} // namespace

std::optional<UnoDocument> UnoDocument::load(const Reference<css::frame::XDesktop2> &desktop, const QString &path,
                                             bool hidden)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    const Sequence<css::beans::PropertyValue> arguments = properties({
        property("Hidden", Any(hidden)),
        property("MacroExecutionMode", Any(sal_Int16(0))),
        property("UpdateDocMode", Any(sal_Int16(0))),
    });
    Reference<css::lang::XComponent> model = desktop->loadComponentFromURL(fileUrl(file.absoluteFilePath()),
                                                                           OUString("_blank"), 0, arguments);
    if (!model.is())
        return std::nullopt;
    if (!Reference<css::text::XTextDocument>(model, UNO_QUERY).is()) {
        Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        return std::nullopt;
    }
    return UnoDocument(model, file.absoluteFilePath());
}

UnoDocument::UnoDocument(Reference<css::lang::XComponent> model, QString path)
    : m_model(std::move(model)), m_path(std::move(path))
{
}

const Reference<css::text::XText> &UnoDocument::body()
{
    if (!m_body.is()) {
        m_body = Reference<css::text::XTextDocument>(m_model, UNO_QUERY_THROW)->getText();
        if (!m_body.is())
            throw css::uno::RuntimeException();
    }
    return m_body;
}

const Reference<css::text::XTextViewCursor> &UnoDocument::viewCursor()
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

// The first occurrence of `search` after `from` (from the start of the body
// when `from` is empty), if it lies in the body text. Searching runs on into
// headers, footers and frames after the body; a hit there is no hit for us.
// From the start, findFirst is used: findNext from the start of a body that
// opens with a table misses that table.
Reference<css::text::XTextRange> UnoDocument::findInBody(const Reference<css::text::XTextRange> &from,
                                                         const QString &search)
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

void UnoDocument::moveSelectionToStart()
{
    // Only a replacement moves the selection away from the start; moving it
    // there again when it is there would only cost a redraw.
    if (!m_selectionAtStart)
        viewCursor()->gotoRange(body()->getStart(), false);
    m_selectionAtStart = true;
}

bool UnoDocument::replaceFirst(const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return false;
    const Reference<css::text::XTextViewCursor> &cursor = viewCursor();
    Reference<css::text::XTextRange> found = findInBody(m_selectionAtStart ? nullptr : cursor->getEnd(), search);
    if (!found.is())
        return false;
    // Setting the found range's text keeps its character formatting.
    found->setString(ou(replacement));
    cursor->gotoRange(found->getEnd(), false);
    m_selectionAtStart = false;
    return true;
}

void UnoDocument::append(const QString &text)
{
    const Reference<css::text::XText> &bodyText = body();
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = normalised.split(u'\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            bodyText->insertControlCharacter(bodyText->getEnd(), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        if (!paragraphs.at(i).isEmpty())
            bodyText->insertString(bodyText->getEnd(), ou(paragraphs.at(i)), false);
    }
}

bool UnoDocument::saveAs(const QString &path, const QString &filterName)
{
    // The office would make missing folders; the report folder must already
    // be there.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    // Stored to the new file only: the document (and the file it came from)
    // stays as it was.
    Reference<css::frame::XStorable> storable(m_model, UNO_QUERY_THROW);
    storable->storeToURL(fileUrl(path),
                         properties({property("FilterName", Any(ou(filterName))), property("Overwrite", Any(true))}));
    return true;
}

void UnoDocument::close()
{
    Reference<css::util::XModifiable> modifiable(m_model, UNO_QUERY);
    if (modifiable.is())
        modifiable->setModified(false);
    Reference<css::util::XCloseable> closeable(m_model, UNO_QUERY);
    if (closeable.is())
        closeable->close(true);
    else
        m_model->dispose();
}
