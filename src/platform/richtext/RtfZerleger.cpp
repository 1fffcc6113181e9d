/*
 * Splits RTF bytes into tokens on demand: each call to naechstes reads one token from m_pos and
 * advances past it. The tokens are group braces, control words with an optional number, control
 * symbols, \'hh hex characters and runs of plain text. binaer lets the caller take raw bytes
 * directly, for example after \bin. Once the data is used up, a default RtfToken is returned.
 */
#include "platform/richtext/RtfZerleger.h"

#include <algorithm>
#include <limits>

namespace {
bool istBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

int hexWert(char c)
{
    if (istZiffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

RtfToken RtfZerleger::naechstes()
{
    while (m_pos < m_daten.size()) {
        const char c = m_daten[m_pos];
        if (c == '{') {
            ++m_pos;
            return {RtfToken::Art::GruppeAuf, {}, false, 0};
        }
        if (c == '}') {
            ++m_pos;
            return {RtfToken::Art::GruppeZu, {}, false, 0};
        }
        if (c == '\\')
            return steuerfolge();
        // CR, LF and NUL between tokens are skipped.
        if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;
            continue;
        }
        return text();
    }
    return {};
}

QByteArrayView RtfZerleger::binaer(qsizetype anzahl)
{
    // Clamped to the bytes that remain; a negative count gives an empty view.
    const qsizetype n = qBound<qsizetype>(0, anzahl, m_daten.size() - m_pos);
    const QByteArrayView daten = m_daten.sliced(m_pos, n);
    m_pos += n;
    return daten;
}

RtfToken RtfZerleger::steuerfolge()
{
    ++m_pos;  // the backslash
    // A backslash at the very end gives a default token.
    if (m_pos >= m_daten.size())
        return {};
    const char erstes = m_daten[m_pos];
    if (!istBuchstabe(erstes)) {
        ++m_pos;
        if (erstes == '\'') {
            int wert = -1;
            // Needs two hex digits, e.g. \'4A gives 74. Otherwise the value is -1, and whatever
            // follows is read again as text.
            if (m_pos + 1 < m_daten.size()) {
                const int hoch = hexWert(m_daten[m_pos]);
                const int tief = hexWert(m_daten[m_pos + 1]);
                if (hoch >= 0 && tief >= 0) {
                    wert = hoch * 16 + tief;
                    m_pos += 2;
                }
            }
            return {RtfToken::Art::HexZeichen, {}, true, wert};
        }
        // The name is the single symbol, e.g. "~" for \~.
        return {RtfToken::Art::Steuerzeichen, m_daten.sliced(m_pos - 1, 1), false, 0};
    }

    const qsizetype anfang = m_pos;
    while (m_pos < m_daten.size() && istBuchstabe(m_daten[m_pos]))
        ++m_pos;
    // Names are at most 32 letters; a longer one cannot be a word we know.
    const QByteArrayView name = m_daten.sliced(anfang, qMin<qsizetype>(m_pos - anfang, 32));

    RtfToken token{RtfToken::Art::Steuerwort, name, false, 0};
    bool negativ = false;
    // A '-' counts as a sign only if a digit follows.
    if (m_pos + 1 < m_daten.size() && m_daten[m_pos] == '-' && istZiffer(m_daten[m_pos + 1])) {
        negativ = true;
        ++m_pos;
    }
    if (m_pos < m_daten.size() && istZiffer(m_daten[m_pos])) {
        qint64 wert = 0;
        while (m_pos < m_daten.size() && istZiffer(m_daten[m_pos])) {
            // Once the value passes the int range, accumulation stops but the digits are still
            // consumed, so \fs99999999999 gives INT_MAX, and the negative form gives INT_MIN.
            if (wert <= std::numeric_limits<int>::max())
                wert = wert * 10 + (m_daten[m_pos] - '0');
            ++m_pos;
        }
        wert = negativ ? -wert : wert;
        token.hatZahl = true;
        token.zahl = int(std::clamp<qint64>(wert, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    }
    // Only one space belongs to the control word; any further spaces are text.
    if (m_pos < m_daten.size() && m_daten[m_pos] == ' ')
        ++m_pos;
    return token;
}

RtfToken RtfZerleger::text()
{
    const qsizetype anfang = m_pos;
    while (m_pos < m_daten.size()) {
        const char c = m_daten[m_pos];
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0')
            break;
        ++m_pos;
    }
    return {RtfToken::Art::Text, m_daten.sliced(anfang, m_pos - anfang), false, 0};
}
