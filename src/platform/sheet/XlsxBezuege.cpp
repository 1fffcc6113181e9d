/*
 * Turns the A1 text liborcus hands over into its zero-based (sheet, row, column) form, always on
 * sheet 0. Text the sheet's own parsers reject throws liborcus's invalid_arg_error.
 */
#include "XlsxBezuege.h"

#include "platform/sheet/Bereich.h"

#include <orcus/exception.hpp>

namespace {

orcus::spreadsheet::src_address_t alsOrcus(Adresse a)
{
    // Adresse counts from 1 and liborcus from 0: zeile 3, spalte 2 becomes row 2, column 1.
    return {0, a.zeile - 1, a.spalte - 1};
}

}  // namespace

orcus::spreadsheet::src_address_t XlsxBezuege::resolve_address(std::string_view address)
{
    const auto a = leseAdresse(QString::fromUtf8(address.data(), qsizetype(address.size())));
    if (!a)
        throw orcus::invalid_arg_error("keine Zelladresse: " + std::string(address));
    return alsOrcus(*a);
}

orcus::spreadsheet::src_range_t XlsxBezuege::resolve_range(std::string_view range)
{
    const auto b = leseBereich(QString::fromUtf8(range.data(), qsizetype(range.size())));
    if (!b)
        throw orcus::invalid_arg_error("kein Zellbereich: " + std::string(range));
    return {alsOrcus(b->von), alsOrcus(b->bis)};
}
