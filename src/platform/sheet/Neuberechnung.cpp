#include "Neuberechnung.h"

#include "platform/sheet/Auswerter.h"

#include <QSet>

void Neuberechnung::meldeAlleAn()
{
    m_abhaengigkeiten = Abhaengigkeiten();
    const auto& alle = m_zellen.alle();
    for (auto it = alle.cbegin(); it != alle.cend(); ++it)
        if (it->formel)
            m_abhaengigkeiten.trageEin(it.key(), it->formel->bezuege());
}

QVector<Adresse> Neuberechnung::berechne(const QVector<Adresse>& geaendert)
{
    // The formulas to compute are the nodes of a graph whose edges run from
    // a formula to the formulas that read it.
    QHash<Adresse, int> nummer;
    QVector<Adresse> formeln;
    QVector<QVector<int>> leser;
    QVector<int> offen;  // per formula: edges from formulas not yet computed

    auto knoten = [&](Adresse a) {
        const auto it = nummer.constFind(a);
        if (it != nummer.constEnd())
            return *it;
        const int n = int(formeln.size());
        nummer.insert(a, n);
        formeln.append(a);
        leser.append(QVector<int>());
        offen.append(0);
        return n;
    };

    QVector<Adresse> warteschlange;
    QSet<Adresse> gesehen;
    for (const Adresse& a : geaendert) {
        if (gesehen.contains(a))
            continue;
        gesehen.insert(a);
        warteschlange.append(a);  // its first entries are the changed cells, once each
        if (const Zelle* z = m_zellen.finde(a); z && z->formel)
            knoten(a);
    }
    for (qsizetype i = 0; i < warteschlange.size(); ++i) {
        const Adresse quelle = warteschlange[i];
        const auto quellnummer = nummer.constFind(quelle);
        const int von = quellnummer == nummer.constEnd() ? -1 : *quellnummer;
        m_abhaengigkeiten.fuerJedenLeser(quelle, [&](const Adresse& f) {
            const int nach = knoten(f);
            if (von >= 0) {
                leser[von].append(nach);
                ++offen[nach];
            }
            if (!gesehen.contains(f)) {
                gesehen.insert(f);
                warteschlange.append(f);
            }
        });
    }

    auto rechne = [&](int n) {
        Zelle* z = m_zellen.finde(formeln[n]);
        if (!z || !z->formel || z->nurGespeichert())
            return;  // a file's result for a function unknown here stays
        z->ergebnis = Auswerter(*z->formel, m_zellen).ergebnis();
        z->gespeichert = false;
    };

    QVector<int> bereit;
    for (int n = 0; n < formeln.size(); ++n)
        if (offen[n] == 0)
            bereit.append(n);
    qsizetype berechnet = 0;
    for (qsizetype i = 0; i < bereit.size(); ++i) {
        const int n = bereit[i];
        rechne(n);
        ++berechnet;
        for (int l : leser[n])
            if (--offen[l] == 0)
                bereit.append(l);
    }

    if (berechnet < formeln.size()) {
        // What is left lies on a circle or behind one. Peel off from the end
        // what reads no other left formula; those only follow a circle and
        // are computed normally afterwards, in reverse peeling order.
        QVector<int> ausgang(formeln.size(), 0);
        QVector<QVector<int>> quellen(formeln.size());
        for (int n = 0; n < formeln.size(); ++n) {
            if (offen[n] == 0)
                continue;
            for (int l : leser[n]) {
                ++ausgang[n];
                quellen[l].append(n);
            }
        }
        QVector<int> abgeschaelt;
        for (int n = 0; n < formeln.size(); ++n)
            if (offen[n] > 0 && ausgang[n] == 0)
                abgeschaelt.append(n);
        for (qsizetype i = 0; i < abgeschaelt.size(); ++i)
            for (int q : quellen[abgeschaelt[i]])
                if (--ausgang[q] == 0)
                    abgeschaelt.append(q);
        for (int n = 0; n < formeln.size(); ++n) {
            if (offen[n] > 0 && ausgang[n] > 0)
                if (Zelle* z = m_zellen.finde(formeln[n]); z && !z->nurGespeichert()) {
                    z->ergebnis = Fehler::Zirkel;
                    z->gespeichert = false;
                }
        }
        for (qsizetype i = abgeschaelt.size() - 1; i >= 0; --i)
            rechne(abgeschaelt[i]);
    }

    // The queue holds the changed cells and every formula reached from them.
    return warteschlange;
}
