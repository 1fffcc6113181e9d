/*
 * Implements the lookups of a result that has been read completely into memory. Spalten maps a
 * name to its first position, compared without regard to case. Every Zeile accessor goes through
 * roh, which checks both row and column bounds. So an unknown column (index -1) or an out-of-range
 * row yields a null QVariant, which the typed readers turn into 0, "" or false. A Zeile holds only
 * a pointer to its Ergebnis, so the result must outlive its rows.
 */
#include "datastore/Ergebnis.h"

int Spalten::index(QAnyStringView name) const
{
    // Joins may name a column twice (bauobjekt.ID and erwerber.ID); the first
    // one is the one a caller means. A scan beats hashing for twenty names.
    for (int i = 0; i < namen.size(); ++i)
        if (QAnyStringView::compare(namen[i], name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Ergebnis::Ergebnis(std::shared_ptr<const Spalten> spalten, QList<QList<QVariant>> zeilen)
    : spalten_(std::move(spalten))
    , zeilen_(std::move(zeilen))
{
}

const QStringList& Ergebnis::spalten() const
{
    // A default-constructed result has no Spalten; this static list lets it still return a
    // reference.
    static const QStringList keine;
    return spalten_ ? spalten_->namen : keine;
}

int Ergebnis::spaltenIndex(QAnyStringView name) const
{
    return spalten_ ? spalten_->index(name) : -1;
}

QVariant Ergebnis::roh(qsizetype zeile, int spalte) const
{
    if (zeile < 0 || zeile >= zeilen_.size())
        return {};
    const QList<QVariant>& z = zeilen_[zeile];
    if (spalte < 0 || spalte >= z.size())
        return {};
    return z[spalte];
}

// Compares as text: a `wert` of 12 finds "12" but not "12.00".
qsizetype Ergebnis::finde(QAnyStringView spalte, const QVariant& wert) const
{
    const int s = spaltenIndex(spalte);
    if (s < 0)
        return -1;
    const QString gesucht = wert.toString();
    for (qsizetype i = 0; i < anzahl(); ++i)
        if (zeilen_[i][s].toString() == gesucht)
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
    // "12.50" fails toLongLong and becomes 12 by truncation toward zero; a NULL or missing column
    // reaches here and gives 0.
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
    // Trimmed, so "j " counts; the comparison keeps case, so "J" reads as false.
    return v.toString().trimmed() == u"j";
}
