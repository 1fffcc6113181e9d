/*
 * Maps each error kind to its standard code and its German display name through one table, and
 * reads either spelling back. The accessors of Wert read the variant with get_if, so asking for
 * the wrong kind never throws and gives a fallback value instead.
 */
#include "Wert.h"

namespace {

struct Fehlername {
    Fehler fehler;
    const char16_t* code;
    const char16_t* text;
};

constexpr Fehlername fehlernamen[] = {
    {Fehler::DivNull, u"#DIV/0!", u"#DIV/0!"}, {Fehler::Wert, u"#VALUE!", u"#WERT!"},
    {Fehler::Bezug, u"#REF!", u"#BEZUG!"},     {Fehler::Name, u"#NAME?", u"#NAME?"},
    {Fehler::Zahl, u"#NUM!", u"#ZAHL!"},       {Fehler::NV, u"#N/A", u"#NV"},
    {Fehler::Zirkel, u"#ZIRKEL!", u"#ZIRKEL!"},
};

}  // namespace

QString fehlerCode(Fehler f)
{
    for (const auto& n : fehlernamen)
        if (n.fehler == f)
            return QString::fromUtf16(n.code);
    return QString();
}

QString fehlerText(Fehler f)
{
    for (const auto& n : fehlernamen)
        if (n.fehler == f)
            return QString::fromUtf16(n.text);
    return QString();
}

std::optional<Fehler> leseFehler(QStringView text)
{
    // The first entry whose code or German name matches wins; #NAME? is spelled the same in both
    // columns, so it matches either way.
    for (const auto& n : fehlernamen)
        if (text.compare(QStringView(n.code), Qt::CaseInsensitive) == 0
            || text.compare(QStringView(n.text), Qt::CaseInsensitive) == 0)
            return n.fehler;
    return std::nullopt;
}

double Wert::zahl() const
{
    const double* z = std::get_if<double>(&m_inhalt);
    return z ? *z : 0.0;
}

QString Wert::text() const
{
    const QString* t = std::get_if<QString>(&m_inhalt);
    return t ? *t : QString();
}

bool Wert::wahrheit() const
{
    const bool* b = std::get_if<bool>(&m_inhalt);
    return b && *b;
}

Fehler Wert::fehler() const
{
    const Fehler* f = std::get_if<Fehler>(&m_inhalt);
    // A value that is not an error reads as the #VALUE! kind, not as a neutral value.
    return f ? *f : Fehler::Wert;
}
