#pragma once
// What the tests of the master-data screens share: two clerks at two desks,
// and a way to act inside the modal window that opens next.

#include "../shell/Dialoghilfen.h"
#include "Arbeitsplatz.h"
#include "MeldungsRekorder.h"
#include "TestDatenbank.h"

#include "domain/Anwender.h"
#include "domain/Einstellungen.h"

#include <QLineEdit>

// Runs `schritte` in the next modal window once it shows (looking for it a
// while: a click may run events before the window opens). A window the steps
// left open is closed without questions, so that a failed check cannot hang
// the test.
class ImFenster : public QObject {
public:
    explicit ImFenster(std::function<void(QDialog*)> schritte) : schritte_(std::move(schritte))
    {
        QTimer::singleShot(0, this, [this] { Suche(0); });
    }

    bool gesehen = false;
    bool offenGeblieben = false;

private:
    void Suche(int versuch)
    {
        auto* fenster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenster) {
            if (versuch < 20)
                QTimer::singleShot(10, this, [this, versuch] { Suche(versuch + 1); });
            return;
        }
        gesehen = true;
        schritte_(fenster);
        offenGeblieben = fenster->isVisible();
        if (offenGeblieben)
            fenster->done(QDialog::Rejected);
    }

    std::function<void(QDialog*)> schritte_;
};

template <typename T = QLineEdit>
T* element(QWidget* fenster, const QString& name)
{
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("kein Element %s", qPrintable(name));
    return w;
}

// Replaces the field's text as a clerk would: select all, type.
inline void ersetze(QWidget* fenster, const QString& name, const QString& text)
{
    auto* feld = element(fenster, name);
    feld->selectAll();
    if (text.isEmpty())
        QTest::keyClick(feld, Qt::Key_Delete);
    else
        tippe(feld, text);
}

inline QString text(QWidget* fenster, const QString& name)
{
    return element(fenster, name)->text();
}

// Settings from the database, as after the program's start.
inline void neueEinstellungen()
{
    SetzeEinstellungen(std::make_unique<TEinstellungen>());
}

// The two clerks: anna, at work, and bernd at his desk, on a fresh demo
// database, and what the screens say; without a database only the latter.
// A test class derives from it, calls beginne() in init() and beende() in
// cleanup().
struct ZweiPlaetze {
    std::unique_ptr<TestDatenbank> db;
    std::unique_ptr<MeldungsRekorder> meldungen;
    std::unique_ptr<Arbeitsplatz> anna;
    std::unique_ptr<Arbeitsplatz> bernd;

    void beginne()
    {
        meldungen = std::make_unique<MeldungsRekorder>();
        if (!TestDatenbank::verfuegbar())
            return;
        db = std::make_unique<TestDatenbank>();
        anna = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("anna"));
        bernd = std::make_unique<Arbeitsplatz>(*db, QStringLiteral("bernd"));
        anna->aktiv();
        neueEinstellungen();
    }

    void beende()
    {
        SetzeEinstellungen(nullptr);
        SetzeAktuellenAnwender(nullptr);
        if (db)
            setzeDaten(&db->daten());
        anna.reset();
        bernd.reset();
        meldungen.reset();
        db.reset();
    }

    // The charges of land register entry `eintrag`: "Nr Betrag Bemerkung"
    // in number order.
    QString grundschulden(int eintrag) const
    {
        QStringList zeilen;
        for (const Zeile z : db->daten().oeffne(u"GrundschuldEinlesen", {{u"GrundbucheintragID", eintrag}}))
            zeilen << QStringLiteral("%1 %2 %3").arg(z.text(u"Nr"), z.text(u"Betrag"), z.text(u"Bemerkung"));
        return zeilen.join(u" | ");
    }
};
