#pragma once
// Whom an incoming payment on a project's account is for: a buyer's unit,
// found by the buyer's customer number, the unit's number or name, or the
// buyer's name in the remittance text or as the debtor; or the developer,
// when the developer is the debtor. Names are compared as banks write them:
// without letter case, umlauts as "ae" or "a", punctuation as a blank.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A sold residential unit of the project with its buyer.
struct TKontoeinheit {
    int ID = 0;
    QString Nr;
    QString Bezeichnung;
    QString Kundennummer;
    QString Name;     // the buyer's surname
    QString Vorname;
    QString Halter;   // who has the unit open (locking)
};

struct TKontoprojekt {
    int ID = 0;
    QString Bezeichnung;
    QString Bautraeger;  // the developer's name (Name1)
    QString Halter;      // who has the project open
    QList<TKontoeinheit> Einheiten;
};

struct TZiel {
    enum Art { Keins, Einheit, Bautraeger };
    Art art = Keins;
    int id = 0;  // the unit's ID, or the project's for a payment of the developer
    friend bool operator==(const TZiel&, const TZiel&) = default;
};

struct TVorschlag {
    TZiel ziel;
    QString grund;  // "Kundennummer 4711 im Verwendungszweck"; why none when several fit alike
};

// Prepared once per project, asked once per payment.
class TZuordner {
public:
    explicit TZuordner(const TKontoprojekt& projekt);
    TVorschlag Vorschlagen(const QStringList& auftraggeber, const QString& verwendungszweck) const;

private:
    struct Einheit {
        const TKontoeinheit* einheit;
        QString kundennummer;       // " 4711 ", empty when too short to tell
        QString bezeichnung;        // " eg rechts "
        QString nummer;             // "3"
        QStringList namen;          // the surname's spellings, " meier "
        QStringList vornamen;
    };
    QList<Einheit> einheiten_;
    // The first word of each unit's customer number, name and surname, and
    // its number, to the units that have them.
    QHash<QString, QList<qsizetype>> stichwoerter_;
    QHash<QString, QList<qsizetype>> nachNummer_;
    QString bautraeger_;            // " neubau gmbh "
    const TKontoprojekt& projekt_;
};
