#include "Wert.h"

QString fehlerText(Fehler f)
{
    switch (f) {
    case Fehler::DivNull: return QStringLiteral("#DIV/0!");
    case Fehler::Wert: return QStringLiteral("#VALUE!");
    case Fehler::Bezug: return QStringLiteral("#REF!");
    case Fehler::Name: return QStringLiteral("#NAME?");
    case Fehler::Zahl: return QStringLiteral("#NUM!");
    case Fehler::NV: return QStringLiteral("#N/A");
    case Fehler::Zirkel: return QStringLiteral("#ZIRKEL!");
    }
    return QString();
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
    return f ? *f : Fehler::Wert;
}
