#pragma once

#include <QString>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <optional>

// A text document open in the office, and the objects every operation on it
// needs, fetched once: each is a round trip to the office.
//
// The view cursor stands for the selection: a hidden document still has a
// controller and a view cursor. Every call may throw what UNO throws when the
// office fails; the caller bounds and catches them.
class UnoDocument {
public:
    // Loads the file at `path` with macros never run. Nothing when it is not
    // a file or the office cannot load it, and nothing for anything but a
    // text document (that is closed again): only a text document has the
    // body, selection and search we work on.
    static std::optional<UnoDocument> load(const css::uno::Reference<css::frame::XDesktop2> &desktop,
                                           const QString &path, bool hidden);

    const css::uno::Reference<css::lang::XComponent> &model() const { return m_model; }
    // The absolute path it was loaded from.
    const QString &path() const { return m_path; }

    const css::uno::Reference<css::text::XTextViewCursor> &viewCursor();

    // Puts the selection at the start of the body text.
    void moveSelectionToStart();
    // Replaces the first `search` in the body from the selection onwards,
    // keeping the found text's formatting, and puts the selection after it.
    // False when there is none (and for an empty `search`).
    bool replaceFirst(const QString &search, const QString &replacement);
    // Adds text after the end of the body; "\n", "\r" and "\r\n" each start
    // a paragraph.
    void append(const QString &text);
    // Stores the document to a new file with one of Writer's export filters
    // ("Rich Text Format", "MS Word 97", …); the document (and the file it
    // came from) stays as it was. False when the file's folder is not there.
    bool saveAs(const QString &path, const QString &filterName);
    // Closes it without saving.
    void close();

private:
    UnoDocument(css::uno::Reference<css::lang::XComponent> model, QString path);

    const css::uno::Reference<css::text::XText> &body();
    css::uno::Reference<css::text::XTextRange> findInBody(const css::uno::Reference<css::text::XTextRange> &from,
                                                          const QString &search);

    css::uno::Reference<css::lang::XComponent> m_model;
    QString m_path;
    // The selection was put at the start of the body and nothing replaced
    // since. Not on loading: a document may come with a cursor position.
    bool m_selectionAtStart = false;
    css::uno::Reference<css::text::XText> m_body;
    css::uno::Reference<css::text::XTextViewCursor> m_cursor;
    css::uno::Reference<css::util::XSearchable> m_searchable;
    css::uno::Reference<css::util::XSearchDescriptor> m_descriptor;
};
