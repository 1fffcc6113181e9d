#include "datastore/Ergebnis.h"

Ergebnis::Ergebnis(QStringList spalten, QList<QList<QVariant>> zeilen)
{
    auto d = std::make_shared<Daten>();
    d->spalten = std::move(spalten);
    d->zeilen = std::move(zeilen);
    // Joins may name a column twice (bauobjekt.ID and erwerber.ID); the first
    // occurrence is the one a caller means, as in the reading of the original rows.
    for (int i = d->spalten.size() - 1; i >= 0; --i)
        d->index.insert(d->spalten[i].toLower(), i);
    daten_ = std::move(d);
}

const QStringList& Ergebnis::spalten() const
{
    static const QStringList keine;
    return daten_ ? daten_->spalten : keine;
}

int Ergebnis::spaltenIndex(QAnyStringView name) const
{
    if (!daten_)
        return -1;
    return daten_->index.value(name.toString().toLower(), -1);
}

QVariant Ergebnis::roh(qsizetype zeile, int spalte) const
{
    if (!daten_ || zeile < 0 || zeile >= daten_->zeilen.size())
        return {};
    const QList<QVariant>& z = daten_->zeilen[zeile];
    if (spalte < 0 || spalte >= z.size())
        return {};
    return z[spalte];
}

qsizetype Ergebnis::finde(QAnyStringView spalte, const QVariant& wert) const
{
    const int s = spaltenIndex(spalte);
    if (s < 0)
        return -1;
    const QString gesucht = wert.toString();
    for (qsizetype i = 0; i < anzahl(); ++i)
        if (daten_->zeilen[i][s].toString() == gesucht)
            return i;
    return -1;
}

QVariant Zeile::wert(QAnyStringView spalte) const
{
    return ergebnis_->roh(index_, ergebnis_->spaltenIndex(spalte));
}

QVariant Zeile::wert(int position) const
{
    return ergebnis_->roh(index_, position);
}

bool Zeile::hat(QAnyStringView spalte) const
{
    return ergebnis_->spaltenIndex(spalte) >= 0;
}

bool Zeile::istNull(QAnyStringView spalte) const
{
    return wert(spalte).isNull();
}

QString Zeile::text(QAnyStringView spalte) const
{
    const QVariant v = wert(spalte);
    return v.isNull() ? QString() : v.toString();
}

qint64 Zeile::ganz(QAnyStringView spalte) const
{
    const QVariant v = wert(spalte);
    bool ok = false;
    const qint64 g = v.toLongLong(&ok);
    if (ok)
        return g;
    return qint64(v.toDouble());  // "12.00" from a decimal column
}

double Zeile::zahl(QAnyStringView spalte) const
{
    return wert(spalte).toDouble();
}

double Zeile::zahl(int position) const
{
    return wert(position).toDouble();
}

bool Zeile::flag(QAnyStringView spalte, bool fehlt) const
{
    const QVariant v = wert(spalte);
    if (v.isNull())
        return fehlt;
    return v.toString().trimmed() == u"j";
}
