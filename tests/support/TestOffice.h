#pragma once

// An office of the tests' own for making documents and telling what they
// hold: what a test reads must not come through the bridge it is testing.
// It is made of the parts the bridge is made of, so it starts, bounds its
// calls and ends the way the bridge's office does.

#include "office/LibreOfficeBridge.h"
#include "office/OfficeProcess.h"
#include "office/UnoDocument.h"
#include "office/UnoValues.h"

#include <QString>
#include <QStringList>

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <chrono>
#include <optional>

// One document is open at a time.
class TestOffice {
public:
    TestOffice() = default;
    ~TestOffice() { quit(); }

    TestOffice(const TestOffice &) = delete;
    TestOffice &operator=(const TestOffice &) = delete;

    bool start()
    {
        try {
            return m_office.start(LibreOfficeBridge::defaultOfficeProgram(), m_bounds.start);
        } catch (...) {
            m_office.abandon(std::chrono::milliseconds(0));
            return false;
        }
    }

    bool quit()
    {
        return m_office.quit(m_bounds.call, m_bounds.quit, [this] {
            try {
                if (m_document)
                    m_document->close();
            } catch (...) {
            }
            m_document.reset();
        });
    }

    bool open(const QString &path)
    {
        return !m_document && m_office.guarded(m_bounds.call, [&] {
            m_document = UnoDocument::load(m_office.desktop(), path, true);
            return m_document.has_value();
        });
    }

    // With one of Writer's export filters: "MS Word 97", "Rich Text Format", …
    bool saveAs(const QString &path, const QString &filterName)
    {
        return m_office.guarded(m_bounds.call, [&] { return m_document && m_document->saveAs(path, filterName); });
    }

    bool close()
    {
        return m_office.guarded(m_bounds.call, [&] {
            if (!m_document)
                return false;
            UnoDocument document = std::move(*m_document);
            m_document.reset();
            document.close();
            return true;
        });
    }

    // What the open document's body holds, one entry per paragraph; a table
    // gives the texts of its cells in order.
    std::optional<QStringList> paragraphs()
    {
        using namespace css::uno;
        QStringList paragraphs;
        const bool ok = m_office.guarded(m_bounds.call, [&] {
            if (!m_document)
                return false;
            Reference<css::text::XTextDocument> document(m_document->model(), UNO_QUERY_THROW);
            Reference<css::container::XEnumerationAccess> body(document->getText(), UNO_QUERY_THROW);
            Reference<css::container::XEnumeration> elements = body->createEnumeration();
            while (elements->hasMoreElements()) {
                const Any element = elements->nextElement();
                Reference<css::text::XTextTable> table(element, UNO_QUERY);
                if (table.is()) {
                    for (const rtl::OUString &cell : table->getCellNames()) {
                        Reference<css::text::XText> cellText(table->getCellByName(cell), UNO_QUERY_THROW);
                        paragraphs.append(Uno::qs(cellText->getString()));
                    }
                    continue;
                }
                Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
                if (paragraph.is())
                    paragraphs.append(Uno::qs(paragraph->getString()));
            }
            return true;
        });
        if (!ok)
            return std::nullopt;
        return paragraphs;
    }

    // Whether the first occurrence of `text` in the open document is bold;
    // nothing when it does not occur.
    std::optional<bool> isBold(const QString &text)
    {
        using namespace css::uno;
        bool bold = false;
        const bool ok = m_office.guarded(m_bounds.call, [&] {
            if (!m_document)
                return false;
            Reference<css::util::XSearchable> searchable(m_document->model(), UNO_QUERY_THROW);
            Reference<css::util::XSearchDescriptor> search = searchable->createSearchDescriptor();
            search->setSearchString(Uno::ou(text));
            Reference<css::beans::XPropertySet>(search, UNO_QUERY_THROW)
                ->setPropertyValue(rtl::OUString("SearchCaseSensitive"), Any(true));
            Reference<css::beans::XPropertySet> found(searchable->findFirst(search), UNO_QUERY);
            if (!found.is())
                return false;
            float weight = 0;
            found->getPropertyValue(rtl::OUString("CharWeight")) >>= weight;
            bold = weight >= css::awt::FontWeight::BOLD;
            return true;
        });
        if (!ok)
            return std::nullopt;
        return bold;
    }

private:
    OfficeTimeBounds m_bounds;
    std::optional<UnoDocument> m_document;
    // Declared after the document, which it lets go of whenever it is ended.
    OfficeProcess m_office{[this] { m_document.reset(); }};
};
