#pragma once
// The libxlsxwriter formats of one workbook, one per distinct look: cells
// that look alike share a format, as the file format wants.

#include "platform/sheet/Zellformat.h"

#include <QHash>
#include <xlsxwriter.h>

class XlsxFormate {
public:
    explicit XlsxFormate(lxw_workbook* mappe) : m_mappe(mappe) {}

    lxw_format* fuer(const Zellformat& f);

private:
    static QString schluessel(const Zellformat& f);

    lxw_workbook* m_mappe;
    QHash<QString, lxw_format*> m_formate;  // owned by the workbook
};
