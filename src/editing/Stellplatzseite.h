#pragma once
// The page "Stellplätze / Erwerber" of the project screen: the parking
// objects in an editable table with their summary and the counters per
// type. A parking object follows the buyer of the unit it belongs to; the
// buyer of a unit is the one the units table shows now, saved or not.

#include "domain/Institut.h"
#include "editing/Projektspeicher.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TGarage;
class TObjekttabelle;
class TabellenAnsicht;

class TStellplatzSeite : public QWidget {
    Q_OBJECT

public:
    enum Spalte { Nr = 1, Typ, Bezeichnung, Kaufpreis, Wohneinheit, Erwerber, ErwerberID, BauobjektID, Geloescht,
                  WohneinheitID };

    // `einheitentext` gives the units table's text of a unit ID, `einheitenerwerber` its buyer there.
    TStellplatzSeite(std::function<QString(int)> einheitentext, std::function<int(int)> einheitenerwerber,
                     QWidget* eltern = nullptr);

    void SPFKzuGUI(const std::vector<std::unique_ptr<TGarage>>& stellplaetze, const TErwerberEintragListe& erwerber);
    void SPBildeSumme();
    // The counters count the objects as stored.
    void SPVerteilung(int garagen, int stellplaetze, int tiefgaragen, int sonstige);
    bool SPTabellenCheck();
    QList<StellplatzZeile> Zeilen() const;
    const std::map<int, StellplatzZeile>& Geladen() const { return geladen_; }

    // "Erwerber zuweisen" with buyer `id` picked.
    void ErwerberZuweisen(int id, const QString& name);
    // "Wohneinheit zuweisen" with unit `weid` picked.
    void WohneinheitZuweisen(int weid);
    // The units page gave buyer `id` to unit `weid`: its parking rows follow.
    void ErwerberDerEinheitFolgen(int weid, int id, const QString& name);
    void TypSetzen(int eintrag);
    void Loeschmarkierung();
    void Nummerieren();
    void Sortieren(int eintrag);

    static QString TypText(const QString& typ);
    static QString TypKuerzel(const QString& text);

    TObjekttabelle* Stellplatztabelle() const { return tabelle_; }
    TabellenAnsicht* SPSumme() const { return summe_; }
    QLineEdit* Zaehler(int i) const { return zaehler_[i]; }

Q_SIGNALS:
    void geaendert();
    void erwerberGewuenscht();
    void wohneinheitGewuenscht();

private:
    void weise(int zeile, int weid, int erwerber);

    std::function<QString(int)> einheitentext_;
    std::function<int(int)> einheitenerwerber_;
    TObjekttabelle* tabelle_;
    TabellenAnsicht* summe_;
    QComboBox* typ_;
    QComboBox* sortierung_;
    QLineEdit* zaehler_[4];
    std::map<int, StellplatzZeile> geladen_;
};
