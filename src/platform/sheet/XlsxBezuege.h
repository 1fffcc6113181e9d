#pragma once
// Resolves the A1 addresses and ranges liborcus meets outside of formulas
// (dimensions, merged cells, selections).

#include <orcus/spreadsheet/import_interface.hpp>

class XlsxBezuege : public orcus::spreadsheet::iface::import_reference_resolver {
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override;
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override;
};
