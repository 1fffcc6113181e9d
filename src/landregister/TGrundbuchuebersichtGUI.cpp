/*
 * Shows the land register location of every object in one sheet and writes back only what changed.
 * Laden reads the current project's locations, and Fuellen lays them out from row 2, greying and
 * locking the objects another user holds. Each entry passes EingabePruefen, which keeps the typed
 * text, and then ZelleGeaendert, which writes that text back and marks the sheet changed.
 * OkButClick compares the sheet with the loaded rows and saves only the changed rows that no other
 * user holds. Printing and PDF both use the layout that Drucklayout puts on the sheet.
 */
#include "landregister/TGrundbuchuebersichtGUI.h"

#include "domain/Bautraeger.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "monitoring/Blattdruck.h"
#include "monitoring/Uebersichtstitel.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Meldung.h"
#include "platform/core/Textlaenge.h"
#include "platform/sheet/Blattvorschau.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Lesemodus.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

namespace {

// The last column's number doubles as the column count: GesperrtVon is 12.
constexpr int spaltenzahl = TGrundbuchuebersichtGUI::GesperrtVon;

// Maps a location column to its index in a row's Felder: Amtsgericht (4) gives 0 and Flurstueck
// (10) gives 6.
int feldVon(int spalte)
{
    return spalte - TGrundbuchuebersichtGUI::Amtsgericht;
}

bool istLage(int spalte)
{
    return spalte >= TGrundbuchuebersichtGUI::Amtsgericht && spalte <= TGrundbuchuebersichtGUI::Flurstueck;
}

// Four notches of the wheel move the selection by one row, never past the
// first or the last object.
class Lagenblatt : public TabellenAnsicht {
public:
    using TabellenAnsicht::TabellenAnsicht;

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        // The event never reaches the base view, so the wheel never scrolls the sheet; without
        // focus it does nothing at all.
        e->accept();
        if (!hasFocus())
            return;
        // One notch gives 120, so a step needs 480, and the remainder carries over between events.
        // For example, two events of 300 add up to 600: one step, with 120 left.
        radrest_ += e->angleDelta().y();
        while (std::abs(radrest_) >= 4 * 120) {
            // A positive delta, the wheel turned away from the user, moves the selection up.
            const int schritt = radrest_ > 0 ? -1 : 1;
            radrest_ += schritt * 4 * 120;
            const Adresse a = tabelle().auswahl().aktiv;
            // The upper bound is never below ersteZeile, so a sheet with only the heading row
            // keeps the selection on row 2.
            const int zeile = std::clamp(a.zeile + schritt, int(TGrundbuchuebersichtGUI::ersteZeile),
                                         std::max(int(TGrundbuchuebersichtGUI::ersteZeile), tabelle().zeilenzahl()));
            tabelle().waehle(zeile, a.spalte, zeile, a.spalte);
            zeigeZelle(zeile, a.spalte);
        }
    }

private:
    int radrest_ = 0;
};

}  // namespace

TGrundbuchuebersichtGUI::TGrundbuchuebersichtGUI(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(Uebersichtstitel(QStringLiteral("Grundbuchdatenübersicht ")));
    // Closed only through its buttons, Escape and Alt+F4, which all ask first.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);

    ansicht_ = new Lagenblatt(this);
    ansicht_->setObjectName(QStringLiteral("Uebersicht"));
    ansicht_->setzeKoepfeSichtbar(false);
    Tabelle& t = ansicht_->tabelle();
    t.setzeStandardschrift(QStringLiteral("Arial"), 9);
    t.setzeSpaltenzahl(spaltenzahl);
    const QStringList koepfe = {QStringLiteral("Nr"),        QStringLiteral("Bezeichnung"),
                                QStringLiteral("Erwerber"),  QStringLiteral("Amtsgericht"),
                                QStringLiteral("von"),       QStringLiteral("Gemarkung"),
                                QStringLiteral("Band"),      QStringLiteral("Blatt"),
                                QStringLiteral("Flur"),      QStringLiteral("Flurstück"),
                                QStringLiteral("id"),        QStringLiteral("geöffnet von")};
    // Widths run in column order from Nr to GesperrtVon; the ID column gets width 0.
    const double breiten[spaltenzahl] = {5, 18, 22, 16, 16, 16, 7, 7, 6, 9, 0, 12};
    for (int s = 1; s <= spaltenzahl; ++s) {
        t.setzeText(1, s, koepfe[s - 1]);
        t.setzeSpaltenbreite(s, breiten[s - 1]);
        Zellformat f;
        // Only the location columns are unlocked. With the sheet protection switched on below,
        // only they accept input.
        f.gesperrt = !istLage(s);
        if (s == Nr)
            f.zahlenformat = QStringLiteral("0");
        t.formatiereSpalte(s, f);
    }
    Zellformat kopf;
    kopf.gesperrt = true;
    kopf.fett = true;
    kopf.ausrichtung = Ausrichtung::Mitte;
    t.formatiere(Bereich(1, 1, 1, spaltenzahl), kopf);
    t.setzeFixierteZeilen(1);
    t.setzeSchutz(true);
    // Every entry goes through EingabePruefen before the sheet takes it.
    ansicht_->setzeEingabepruefung([this](int z, int s, const QString& text) { return EingabePruefen(z, s, text); });
    ansicht_->setzeEnterziel([this](Adresse von) {
        // Enter moves right along the row up to Flurstueck, then to Nr of the next row. From the
        // last row it wraps back to ersteZeile.
        if (von.spalte < Flurstueck)
            return Adresse{von.zeile, von.spalte + 1};
        const int letzte = ansicht_->tabelle().zeilenzahl();
        return Adresse{von.zeile >= letzte ? int(ersteZeile) : von.zeile + 1, Nr};
    });
    connect(ansicht_, &TabellenAnsicht::zelleGeaendert, this, &TGrundbuchuebersichtGUI::ZelleGeaendert);

    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    hinweis_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Escape gives the refused entry up, and its message with it.
    connect(ansicht_, &TabellenAnsicht::eingabeAbgebrochen, hinweis_, &QLabel::clear);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(hinweis_, 1);
    const auto knopf = [&](const QString& text, auto handler) {
        auto* k = new QPushButton(text, this);
        k->setAutoDefault(false);
        leiste->addWidget(k);
        connect(k, &QPushButton::clicked, this, handler);
        return k;
    };
    knopf(QStringLiteral("&Hilfe"), [] { HilfeOeffnen(QStringLiteral("grundbuchuebersicht")); });
    knopf(QStringLiteral("Drucken"), &TGrundbuchuebersichtGUI::DruckenButClick);
    knopf(QStringLiteral("Als PDF speichern…"), &TGrundbuchuebersichtGUI::PdfButClick);
    // The OK button is kept so that Zeige can hand it to Lesemodus.
    ok_ = knopf(QStringLiteral("&OK"), &TGrundbuchuebersichtGUI::OkButClick);
    // Abbrechen goes through the overridden reject, so it asks before changes are thrown away.
    knopf(QStringLiteral("Abbrechen"), &TGrundbuchuebersichtGUI::reject);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(ansicht_, 1);
    aufbau->addLayout(leiste);
    resize(1100, 560);
}

void TGrundbuchuebersichtGUI::Zeige()
{
    if (!Laden())
        return;
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    Lesemodus(this, {ok_});
    exec();
}

bool TGrundbuchuebersichtGUI::Laden()
{
    // The progress window is closed on the error path as well as the normal one.
    fortschritt().zeige(1);
    try {
        lagen_ = Parzo().GetBauvorhaben().GrundbuchlagenLesen();
    } catch (const DatenbankFehler&) {
        fortschritt().schliesse();
        MeldeDatenfehler();
        return false;
    }
    Fuellen();
    fortschritt().schliesse();
    return true;
}

void TGrundbuchuebersichtGUI::Fuellen()
{
    Tabelle& t = ansicht_->tabelle();
    // Without objects the sheet keeps one empty row.
    t.setzeZeilenzahl(ersteZeile - 1 + std::max<int>(1, int(lagen_.size())));
    // A row held by another user is greyed and locked across all its columns, so even its location
    // cells cannot be edited.
    Zellformat fremd;
    fremd.gesperrt = true;
    fremd.fuellung = Farbe{0xe0, 0xe0, 0xe0};
    // gezeigt holds the last percentage shown. For 3 objects the steps give 33, 66 and 100.
    int gezeigt = 0;
    for (std::size_t i = 0; i < lagen_.size(); ++i) {
        const TGrundbuchlage& l = lagen_[i];
        const int z = ersteZeile + int(i);
        t.setzeZahl(z, Nr, l.Nr);
        t.setzeText(z, Bezeichnung, l.Bezeichnung);
        t.setzeText(z, Erwerber, l.Erwerber);
        for (int s = Amtsgericht; s <= Flurstueck; ++s)
            t.setzeText(z, s, l.Felder[std::size_t(feldVon(s))]);
        t.setzeZahl(z, ID, l.ObjektID);
        if (!l.GesperrtVon.isEmpty()) {
            t.setzeText(z, GesperrtVon, l.GesperrtVon);
            t.formatiere(Bereich(z, 1, z, spaltenzahl), fremd);
        }
        // Each percent once: the wait window repaints at every step.
        if (const int prozent = int(100 * (i + 1) / lagen_.size()); prozent != gezeigt)
            fortschritt().zeige(gezeigt = prozent);
    }
    t.waehle(ersteZeile, Amtsgericht, ersteZeile, Amtsgericht);
    // Filling the sheet is not a change by the user, so the flag is cleared afterwards.
    geaendert_ = false;
}

bool TGrundbuchuebersichtGUI::EingabePruefen(int /*zeile*/, int spalte, const QString& text)
{
    if (istLage(spalte)) {
        // laengen holds the limit for each location field, indexed the same way as Felder.
        const int laenge = TGrundbuchlage::laengen[std::size_t(feldVon(spalte))];
        if (textlaenge::zeichen(text) > laenge) {
            hinweis_->setText(QStringLiteral("Höchstens %1 Zeichen: ESC oder Neueingabe").arg(laenge));
            return false;
        }
    }
    hinweis_->clear();
    // Kept for ZelleGeaendert, which writes it back in place of the sheet's own reading of the
    // cell.
    eingabe_ = text;
    return true;
}

void TGrundbuchuebersichtGUI::ZelleGeaendert(int zeile, int spalte)
{
    // A parcel "0815" stays "0815", "=1" stays a text: the cell keeps what was typed.
    if (istLage(spalte))
        ansicht_->tabelle().setzeText(zeile, spalte, eingabe_);
    // Cleared after each change, so no text carries over into the next cell.
    eingabe_.clear();
    geaendert_ = true;
}

void TGrundbuchuebersichtGUI::OkButClick()
{
    // If FelderPruefen returns false, nothing is saved and the dialog stays open.
    if (!FelderPruefen(this))
        return;
    const Tabelle& t = ansicht_->tabelle();
    TGrundbuchlagen geaenderte;
    for (std::size_t i = 0; i < lagen_.size(); ++i) {
        // Works on a copy, so lagen_ keeps the loaded values for the comparison below. Rows locked
        // by another user are never read back.
        TGrundbuchlage l = lagen_[i];
        if (!l.GesperrtVon.isEmpty())
            continue;
        for (int s = Amtsgericht; s <= Flurstueck; ++s)
            l.Felder[std::size_t(feldVon(s))] = t.text(ersteZeile + int(i), s);
        // Only the seven location fields are compared, and only rows that differ in them are sent.
        if (l.Felder != lagen_[i].Felder)
            geaenderte.push_back(l);
    }
    QStringList uebergangen;
    try {
        // The save returns the objects it passed over; they are listed in a notice, and the dialog
        // still closes afterwards.
        uebergangen = Parzo().GetBauvorhaben().GrundbuchlagenSpeichern(geaenderte);
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return;  // open with the input
    }
    if (!uebergangen.isEmpty())
        meldeHinweis(u"Diese Objekte werden derzeit von einem anderen Benutzer bearbeitet; ihre Grundbuchdaten "
                     u"wurden nicht gespeichert:\n" + uebergangen.join(u'\n'));
    accept();
}

void TGrundbuchuebersichtGUI::reject()
{
    // An open cell entry is cancelled first.
    if (ansicht_->inEingabe())
        ansicht_->brecheEingabeAb();
    // Asks only after a change. The default answer is Nein, and Nein keeps the dialog open.
    if (geaendert_
        && !frageJaNein(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\n"
                                       "Wollen Sie wirklich abbrechen?"),
                        QStringLiteral("Achtung"), Nein))
        return;
    QDialog::reject();
}

void TGrundbuchuebersichtGUI::keyPressEvent(QKeyEvent* ereignis)
{
    // Alt+F4 is routed through reject, so it asks just as Abbrechen does.
    if (ereignis->key() == Qt::Key_F4 && (ereignis->modifiers() & Qt::AltModifier)) {
        reject();
        return;
    }
    // Enter belongs to the sheet, never to a default button.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(ereignis);
}

void TGrundbuchuebersichtGUI::Drucklayout()
{
    Tabelle& t = ansicht_->tabelle();
    Druckeinstellungen d = t.druck();
    QString kopf = u"Grundbuchdatenübersicht :" + Parzo().GetBautraeger().Name1 + u" / "
        + Parzo().GetBauvorhaben().Bezeichnung;
    // Each & is doubled because the header and footer use & codes, as &P for the page number in
    // the footer.
    d.kopfzeile = kopf.replace(u'&', QStringLiteral("&&"));
    d.fusszeile = QStringLiteral("Seite &P");
    d.querformat = true;
    d.gitternetz = true;
    d.titelzeilen = 1;
    // The print area ends at Flurstueck, leaving out the ID and user columns; row 1 is set as the
    // title row.
    d.druckbereich = Bereich(1, Nr, t.zeilenzahl(), Flurstueck);
    t.setzeDruck(d);
}

void TGrundbuchuebersichtGUI::DruckenButClick()
{
    // Both print paths set the layout first, so the preview and the PDF show the same header and
    // print area.
    Drucklayout();
    Blattvorschau::zeige(ansicht_->tabelle(), QStringLiteral("Grundbuchdatenübersicht drucken - Voransicht"),
                         QStringLiteral("Grundbuchdatenuebersicht.pdf"), this);
}

void TGrundbuchuebersichtGUI::PdfButClick()
{
    Drucklayout();
    BlattAlsPdf(ansicht_->tabelle(), this, QStringLiteral("Grundbuchdatenuebersicht.pdf"));
}
