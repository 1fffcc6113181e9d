#pragma once
// What liborcus fills while it reads an xlsx file: the shared strings, the
// styles and the first sheet; further sheets are read past.

#include "platform/sheet/XlsxBezuege.h"
#include "platform/sheet/XlsxImportBlatt.h"
#include "platform/sheet/XlsxImportStile.h"
#include "platform/sheet/XlsxImportTexte.h"

#include <orcus/spreadsheet/import_interface.hpp>

class XlsxImport : public orcus::spreadsheet::iface::import_factory {
public:
    orcus::spreadsheet::iface::import_shared_strings* get_shared_strings() override { return &m_texte; }
    orcus::spreadsheet::iface::import_styles* get_styles() override { return &m_stile; }
    orcus::spreadsheet::iface::import_reference_resolver* get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t) override { return &m_bezuege; }
    orcus::spreadsheet::iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index,
                                                          std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override;
    void finalize() override {}

    bool hatBlatt() const { return m_hatBlatt; }
    void uebertrage(Tabelle& ziel, const QHash<Adresse, double>& zahlen) const { m_blatt.uebertrage(ziel, zahlen); }

private:
    XlsxImportTexte m_texte;
    XlsxImportStile m_stile;
    XlsxBezuege m_bezuege;
    XlsxImportBlatt m_blatt{m_texte, m_stile};
    XlsxImportBlatt m_uebrige{m_texte, m_stile};  // takes the other sheets, and forgets them
    std::string m_name;
    bool m_hatBlatt = false;
};
