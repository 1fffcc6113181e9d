/*
 * Routes liborcus to the first sheet's collector only: sheet 0 is kept together with its name. Any
 * other sheet, asked for by index or by name, lands in a second collector, and uebertrage never
 * reads that one.
 */
#include "XlsxImport.h"

orcus::spreadsheet::iface::import_sheet* XlsxImport::append_sheet(orcus::spreadsheet::sheet_t index,
                                                                  std::string_view name)
{
    if (index == 0) {
        m_hatBlatt = true;
        m_name = std::string(name);
        return &m_blatt;
    }
    return &m_uebrige;
}

orcus::spreadsheet::iface::import_sheet* XlsxImport::get_sheet(std::string_view name)
{
    return m_hatBlatt && name == m_name ? &m_blatt : &m_uebrige;
}

orcus::spreadsheet::iface::import_sheet* XlsxImport::get_sheet(orcus::spreadsheet::sheet_t index)
{
    return index == 0 && m_hatBlatt ? &m_blatt : &m_uebrige;
}
