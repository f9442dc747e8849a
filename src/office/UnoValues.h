#pragma once

#include <QString>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <initializer_list>

// The values every call to the office is made of, made from Qt's. QString and
// OUString are both UTF-16: text is copied unit by unit.
namespace Uno {

rtl::OUString ou(const QString &text);
QString qs(const rtl::OUString &text);

// The office takes files as URLs, and a relative path would make a broken one.
rtl::OUString fileUrl(const QString &path);

css::beans::PropertyValue property(const char *name, const css::uno::Any &value);
css::uno::Sequence<css::beans::PropertyValue> properties(std::initializer_list<css::beans::PropertyValue> list);

} // namespace Uno
