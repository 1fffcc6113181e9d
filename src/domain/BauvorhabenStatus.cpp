// The project-wide progress and request operations of TBauvorhaben.

#include "domain/Bauvorhaben.h"

#include "datastore/TDaten.h"
#include "domain/Anwender.h"
#include "domain/MaBVPlan.h"
#include "platform/core/Fortschritt.h"

#include <QHash>

namespace {

// Closes the progress window however the work ends.
class Fortschrittsanzeige {
public:
    // The constructor opens the progress display at 1 percent and the destructor closes it.
    // Because the destructor also runs while an exception unwinds the stack, the window closes
    // when a save throws as well. Copying is deleted, so exactly one object owns the closing.
    Fortschrittsanzeige() { fortschritt().zeige(1); }
    ~Fortschrittsanzeige() { fortschritt().schliesse(); }
    Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
    Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
};

// Gives the display name of a unit row. The matrix rows and the list of skipped units both use it,
// so they read alike: Nr "3" with Bezeichnung "EG links" gives "3 - EG links".
QString einheitsname(const Zeile& z)
{
    return z.text(u"Nr") + u" - " + z.text(u"Bezeichnung");
}

Ergebnis einheitenLesen(int bauvorhabenID)
{
    return Daten().oeffne(u"Wohneinheit_BauvorhabenEinlesen", {{u"BauvorhabenID", bauvorhabenID}});
}

// Appends one unit to the matrix's four parallel lists. They must grow together, so that index i
// names the same unit in ID, Bezeichnung, Status and GesperrtVon.
void kopfzeileAnhaengen(TStatusmatrix& m, const Zeile& z, const QString& status)
{
    m.ID << z.text(u"ID");
    m.Bezeichnung << einheitsname(z);
    m.Status << status;
    m.GesperrtVon << FremderHalter(z.text(u"locking"));
}

// The units that another user holds now, by ID.
QHash<QString, QString> fremdGesperrte(int bauvorhabenID)
{
    // Keys are the ID as text, the same form as m.ID, so abweichendeSpeichern can look up m.ID[i]
    // without converting it.
    QHash<QString, QString> gesperrt;
    for (const Zeile z : einheitenLesen(bauvorhabenID))
        if (const QString halter = FremderHalter(z.text(u"locking")); !halter.isEmpty())
            gesperrt.insert(z.text(u"ID"), halter);
    return gesperrt;
}

// Example: "3 - EG links" with holder "meier" gives "3 - EG links (meier)".
QString gesperrtText(const QString& einheit, const QString& halter)
{
    return einheit + u" (" + halter + u")";
}

// Every unit's text of `stellen` positions from the rows of `anweisung`, one
// row per unit and position, read for all units at once: two statements
// however large the project. Positions without a row hold `fehlt`.
template <typename Zeichen>
QHash<qint64, QString> statusLesen(QAnyStringView anweisung, int bauvorhabenID, int stellen, QChar fehlt,
                                   Zeichen&& zeichen)
{
    QHash<qint64, QString> status;
    for (const Zeile z : Daten().oeffne(anweisung, {{u"BauvorhabenID", bauvorhabenID}})) {
        const qint64 k = z.ganz(u"Nummer");
        // Rows whose Nummer lies outside 1..stellen are dropped before `zeichen` runs. That keeps
        // s[k - 1] in range and lets the callback index by Nummer - 1 as well.
        if (k < 1 || k > stellen)
            continue;
        QString& s = status[z.ganz(u"BauobjektID")];
        // The first row of a unit creates its text. Example: stellen 4, fehlt '+', rows with
        // Nummer 2 giving 'f' and Nummer 4 giving 'n' result in "+f+n". A unit without any row is
        // not in the hash, so callers supply the default through value().
        if (s.isEmpty())
            s = QString(stellen, fehlt);
        s[k - 1] = zeichen(z);
    }
    return status;
}

// Runs `aendern(i, k, neu)` for every position k (1..stellen) where unit i's
// text differs from the reference, inside one transaction; units another
// user holds are left alone. Returns those of them that had changes.
template <typename Aendern>
QStringList abweichendeSpeichern(const TStatusmatrix& m, QStringList& referenz, int stellen, int bauvorhabenID,
                                 bool mitFortschritt, Aendern&& aendern)
{
    QStringList uebergangen;
    QStringList neueReferenz;
    // Run again whole after a conflict: who holds which unit is read anew.
    Daten().inTransaktion([&] {
        const QHash<QString, QString> gesperrt = fremdGesperrte(bauvorhabenID);
        // The list is cleared on each attempt; a repeated run would otherwise name the same units
        // twice.
        uebergangen.clear();
        // The work happens on a copy, and the member is updated only after inTransaktion returns.
        // If that call throws, the old reference stays whole.
        neueReferenz = referenz;
        const qsizetype n = m.Anzahl();
        for (qsizetype i = 0; i < n; ++i) {
            // n is at least 1 inside the loop, so the division is safe.
            if (mitFortschritt)
                fortschritt().zeige(int(i * 100 / n));
            // A row beyond the reference compares against an empty text, so every one of its
            // positions counts as changed.
            const QString alt = i < referenz.size() ? referenz[i] : QString();
            const QString& neu = m.Status[i];
            bool geaendert = false;
            // Only the first `stellen` characters are compared, and none past the end of `neu`.
            // Example: alt "ff+", neu "fn+" changes position 2 only.
            for (int k = 1; k <= stellen && k <= neu.size(); ++k)
                geaendert = geaendert || k > alt.size() || alt[k - 1] != neu[k - 1];
            if (!geaendert)
                continue;
            // A skipped unit keeps its old reference text. It therefore still differs at the next
            // save and is tried again then.
            if (gesperrt.contains(m.ID[i])) {
                uebergangen << gesperrtText(m.Bezeichnung[i], gesperrt.value(m.ID[i]));
                continue;
            }
            // Only the differing positions are written. The unit ID is converted from the text in
            // m.ID.
            for (int k = 1; k <= stellen && k <= neu.size(); ++k)
                if (k > alt.size() || alt[k - 1] != neu[k - 1])
                    aendern(m.ID[i].toInt(), k, neu[k - 1]);
            // A row the reference never had gets no reference entry.
            if (i < neueReferenz.size())
                neueReferenz[i] = neu;
        }
    });
    referenz = neueReferenz;
    return uebergangen;
}

}  // namespace

TBautenstandMatrix TBauvorhaben::BautenstaendeLesen()
{
    // In this matrix a trade with no row shows '+'. Fertig "j" becomes 'f', "n" becomes 'n', and
    // anything else becomes '+'.
    const Ergebnis einheiten = einheitenLesen(ID);
    const QHash<qint64, QString> status =
        statusLesen(u"BautenstandAbfragen", ID, mabv::anzahlGewerke, u'+', [](const Zeile& z) {
            const QString fertig = z.text(u"Fertig");
            return fertig == u"j" ? u'f' : fertig == u"n" ? u'n' : u'+';
        });
    TBautenstandMatrix m;
    for (const Zeile z : einheiten) {
        kopfzeileAnhaengen(m, z, status.value(z.ganz(u"ID"), QString(mabv::anzahlGewerke, u'+')));
        // Nr is an extra column that only this matrix has.
        m.Nr << z.text(u"Nr");
    }
    // The snapshot lets BautenstaendeSpeichern write only what the screen changed since this read.
    bautenstandReferenz_ = m.Status;
    return m;
}

QStringList TBauvorhaben::BautenstaendeSpeichern(const TBautenstandMatrix& matrix)
{
    Fortschrittsanzeige anzeige;
    return abweichendeSpeichern(matrix, bautenstandReferenz_, mabv::anzahlGewerke, ID, true,
                                [](int einheit, int k, QChar neu) {
                                    // Any character other than 'f' is stored as not finished.
                                    Daten().fuehreAus(u"BautenstandAendern", {{u"Fertig", Flag(neu == u'f')},
                                                                              {u"BauobjektID", einheit},
                                                                              {u"Nummer", k}});
                                });
}

// Applies one pattern to every unit. At position k, 'f' marks trade k finished, 'n' marks it not
// finished, and any other character leaves the trade as stored. Because the method is const,
// bautenstandReferenz_ is left unchanged.
QStringList TBauvorhaben::BautenstandUebertragen(const QString& muster) const
{
    Fortschrittsanzeige anzeige;
    TDaten& daten = Daten();
    QStringList uebergangen;
    // Run again whole after a conflict: who holds which unit is read anew.
    daten.inTransaktion([&] {
        // The units are read inside the transaction, so a repeated run sees the current holders.
        const Ergebnis einheiten = einheitenLesen(ID);
        uebergangen.clear();
        const qsizetype c = einheiten.anzahl();
        qsizetype u = 0;
        for (const Zeile z : einheiten) {
            // Example: c = 4 gives 25, 50, 75 and 100. c is at least 1 whenever the loop runs.
            fortschritt().zeige(int(++u * 100 / c));
            if (const QString halter = FremderHalter(z.text(u"locking")); !halter.isEmpty()) {
                uebergangen << gesperrtText(einheitsname(z), halter);
                continue;
            }
            // A shorter pattern touches only its own positions; characters past anzahlGewerke are
            // ignored.
            for (int k = 1; k <= mabv::anzahlGewerke && k <= muster.size(); ++k) {
                const QChar zeichen = muster[k - 1];
                if (zeichen == u'f' || zeichen == u'n')
                    daten.fuehreAus(u"BautenstandAendern", {{u"Fertig", Flag(zeichen == u'f')},
                                                            {u"BauobjektID", z.ganz(u"ID")},
                                                            {u"Nummer", k}});
            }
        }
    });
    return uebergangen;
}

TAnforderungsMatrix TBauvorhaben::RatenanforderungenLesen()
{
    const Ergebnis einheiten = einheitenLesen(ID);
    // Installments without a row keep the ID 0.
    QHash<qint64, QList<qint64>> zeilen;  // per unit the installments' row IDs
    const QHash<qint64, QString> status =
        statusLesen(u"RatenanforderungenAbfragen", ID, mabv::anzahlRaten, u'-', [&zeilen](const Zeile& z) {
            QList<qint64>& ids = zeilen[z.ganz(u"BauobjektID")];
            // resize keeps the IDs already set and fills new slots with 0.
            ids.resize(mabv::anzahlRaten);
            ids[z.ganz(u"Nummer") - 1] = z.ganz(u"ID");
            const QString angefordert = z.text(u"Angefordert");
            // The character is the first letter of Angefordert, or 'n' when that value is empty.
            return angefordert.isEmpty() ? u'n' : angefordert[0];
        });
    TAnforderungsMatrix m;
    for (const Zeile z : einheiten) {
        // An unsold unit has nothing to request, whether its rows exist or not.
        const QString s = z.ganz(u"ErwerberID") == 0
            ? QString(mabv::anzahlRaten, u'0')
            : status.value(z.ganz(u"ID"), QString(mabv::anzahlRaten, u'-'));
        kopfzeileAnhaengen(m, z, s);
        // RateID runs parallel to the other lists, with one entry per installment.
        m.RateID << zeilen.value(z.ganz(u"ID"), QList<qint64>(mabv::anzahlRaten, 0));
    }
    // Unsold units are recorded as all '0' here too. Their positions are therefore only written
    // when the screen changes them.
    anforderungsReferenz_ = m.Status;
    return m;
}

QStringList TBauvorhaben::RatenanforderungenSpeichern(const TAnforderungsMatrix& matrix)
{
    // No progress window is shown here. Only 'j' is stored as requested; every other character is
    // stored as not requested.
    return abweichendeSpeichern(matrix, anforderungsReferenz_, mabv::anzahlRaten, ID, false,
                                [](int einheit, int k, QChar neu) {
                                    Daten().fuehreAus(u"RatenanforderungenAendern",
                                                      {{u"Angefordert", Flag(neu == u'j')},
                                                       {u"BauobjektID", einheit},
                                                       {u"Nummer", k}});
                                });
}
