/*
 * Keeps the workbook's shared string table as plain QStrings in the order liborcus delivers them.
 * A plain string goes straight in through append or add. A formatted string arrives as segments,
 * which append_segment joins in m_stuecke until commit_segments stores the whole text and empties
 * the buffer. All run formatting is dropped.
 */
#pragma once
// The shared strings of an xlsx file as liborcus hands them over; formatted
// runs are joined into their plain text.

#include <QString>
#include <QVector>
#include <orcus/spreadsheet/import_interface.hpp>

class XlsxImportTexte : public orcus::spreadsheet::iface::import_shared_strings {
public:
    // An index past the end yields an empty string, so a cell that points beyond the table reads
    // as empty text.
    QString text(size_t index) const { return index < size_t(m_texte.size()) ? m_texte[qsizetype(index)] : QString(); }

    size_t append(std::string_view s) override;
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_stuecke += QString::fromUtf8(s.data(), qsizetype(s.size())); }
    size_t commit_segments() override;

private:
    QVector<QString> m_texte;
    // Text of the formatted string being assembled; it is empty between commit_segments calls.
    QString m_stuecke;
};
