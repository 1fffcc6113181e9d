/*
 * Stores shared strings in arrival order, so the index each call returns is that string's position
 * for later lookup.
 */
#include "XlsxImportTexte.h"

size_t XlsxImportTexte::append(std::string_view s)
{
    m_texte.append(QString::fromUtf8(s.data(), qsizetype(s.size())));
    return size_t(m_texte.size() - 1);
}

size_t XlsxImportTexte::commit_segments()
{
    m_texte.append(m_stuecke);
    m_stuecke.clear();
    return size_t(m_texte.size() - 1);
}
