// The six pages of the settings screen and the controls on them.

#include "shell/EinstellungenGUI.h"

#include "domain/Anwender.h"
#include "domain/MaBVPlan.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A click on the text beside a radio button or check box acts as a click on the button.
class Beschriftungsklick : public QObject {
public:
    // The filter is a child of the label, so it is destroyed with the label; the button pointer is
    // not tracked, so the button has to live at least as long as the label.
    Beschriftungsklick(QLabel* text, QAbstractButton* knopf) : QObject(text), knopf_(knopf)
    {
        text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // Only a release of the left button acts; presses, other buttons and all other events go
        // on to the default filtering, so the label otherwise behaves as usual.
        if (ereignis->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
            // click() runs the button's own logic, so a radio button unchecks its siblings and
            // connected slots run as on a real click; the focus then moves to the button, not the
            // label.
            knopf_->click();
            knopf_->setFocus();
            // Returning true consumes the release, so the label does not handle it further.
            return true;
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    QAbstractButton* knopf_;
};

// The alignment given is always combined with vertical centring, so callers pass only the
// horizontal part (left by default).
QLineEdit* textfeld(QWidget* eltern, const QString& name, Qt::Alignment ausrichtung = Qt::AlignLeft)
{
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setAlignment(ausrichtung | Qt::AlignVCenter);
    return feld;
}

// raster is an out parameter that receives the grid installed on the new box; column 1 stretches,
// so the fields and button texts in it take the spare width.
QGroupBox* gruppe(const QString& titel, QGridLayout*& raster)
{
    auto* g = new QGroupBox(titel);
    raster = new QGridLayout(g);
    raster->setColumnStretch(1, 1);
    return g;
}

// Stacks the groups top to bottom in the order given; the closing stretch keeps them at the top
// when the page is taller. The page is returned without a parent.
QWidget* seite(std::initializer_list<QWidget*> gruppen)
{
    auto* s = new QWidget;
    auto* aufbau = new QVBoxLayout(s);
    for (QWidget* g : gruppen)
        aufbau->addWidget(g);
    aufbau->addStretch();
    return s;
}

}  // namespace

QWidget* TEinstellungenGUI::InstitutSeite()
{
    QGridLayout* daten = nullptr;
    QGroupBox* institut = gruppe(QStringLiteral("Institutsdaten"), daten);
    name1_ = textfeld(institut, QStringLiteral("Name1"));
    // Name 1 is shown but disabled, so it cannot be edited on this screen.
    name1_->setEnabled(false);
    name2_ = textfeld(institut, QStringLiteral("Name2"));
    sitz_ = textfeld(institut, QStringLiteral("Sitz"));
    bankleitzahl_ = textfeld(institut, QStringLiteral("Bankleitzahl"), Qt::AlignRight);
    bankavalkontonummer_ = textfeld(institut, QStringLiteral("Bankavalkontonummer"), Qt::AlignRight);
    // The bank code stands in every IBAN of the project accounts (Kontoauszüge).
    PruefeBeimVerlassen(bankleitzahl_, [this] { CheckBankleitzahlEntry(bankleitzahl_); });
    // Label and field pairs in this order; each field spans columns 1 and 2 so it lines up with
    // the folder fields, whose column 2 holds the browse button.
    const std::pair<const char*, QLineEdit*> felder[] = {{"Name 1", name1_},
                                                         {"Name 2", name2_},
                                                         {"Sitz", sitz_},
                                                         {"Bankleitzahl", bankleitzahl_},
                                                         {"Bankavalkontonummer", bankavalkontonummer_}};
    int zeile = 0;
    // After the five rows zeile is 5, so the two folder fields take rows 5 and 6.
    for (const auto& [text, feld] : felder) {
        daten->addWidget(new QLabel(QString::fromUtf8(text), institut), zeile, 0);
        daten->addWidget(feld, zeile++, 1, 1, 2);
    }
    pfad_ = Ordnerfeld(daten, zeile++, QStringLiteral("Speicherort 'Vorlagen' (globale Einstellung)"),
                       QStringLiteral("Pfad"));
    arbeitsordner_ = Ordnerfeld(daten, zeile++, QStringLiteral("Speicherort 'Eigene Dateien' (lokale Einstellung)"),
                                QStringLiteral("Arbeitsordner"));

    QGridLayout* zuordnung = nullptr;
    QGroupBox* standard = gruppe(QStringLiteral("Standardzuordnung"), zuordnung);
    // Two blocks side by side, each under the headings "Gewerk" and "Rate".
    const int proBlock = 7;
    for (int block = 0; block < 2; ++block) {
        // Each block uses three columns (trade name, rate box, gap): block 0 columns 0 to 2, block
        // 1 columns 3 to 5; row 0 holds the headings.
        zuordnung->addWidget(new QLabel(QStringLiteral("<b>Gewerk</b>"), standard), 0, block * 3);
        zuordnung->addWidget(new QLabel(QStringLiteral("<b>Rate</b>"), standard), 0, block * 3 + 1);
    }
    // Each of the 13 trades gets a box offering rates 1 to 7, so item index 0 is rate 1. Trade k
    // goes to block k / 7 and row k % 7 + 1: k = 6 lands in block 0 row 7, k = 7 in block 1 row 1,
    // k = 12 in block 1 row 6, so the second block has one row fewer.
    for (int k = 0; k < 13; ++k) {
        auto* box = new QComboBox(standard);
        box->setObjectName(QStringLiteral("Gewerk%1").arg(k + 1));
        for (int rate = 1; rate <= 7; ++rate)
            box->addItem(QString::number(rate));
        gewerke_[std::size_t(k)] = box;
        const int block = k / proBlock;
        const int reihe = k % proBlock + 1;
        // Trade numbers passed to gewerkKurzname count from 1, hence k + 1.
        zuordnung->addWidget(new QLabel(mabv::gewerkKurzname(k + 1), standard), reihe, block * 3);
        zuordnung->addWidget(box, reihe, block * 3 + 1);
    }
    // Undoes the stretch gruppe set on column 1 so the rate boxes stay narrow; column 2 becomes a
    // gap of at least 40 pixels between the blocks, and column 5 takes all spare width, keeping
    // both blocks at the left.
    zuordnung->setColumnStretch(1, 0);
    zuordnung->setColumnMinimumWidth(2, 40);
    zuordnung->setColumnStretch(5, 1);
    return seite({institut, standard});
}

QLineEdit* TEinstellungenGUI::Ordnerfeld(QGridLayout* raster, int zeile, const QString& beschriftung,
                                         const QString& name)
{
    // The grid's parent widget is the group box it was installed on, which becomes the parent of
    // the field and its button.
    QWidget* eltern = raster->parentWidget();
    QLineEdit* feld = textfeld(eltern, name);
    // Chosen with the folder browser only: the field never takes the focus.
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::NoFocus);
    auto* waehlen = new QToolButton(eltern);
    waehlen->setObjectName(name + u"Waehlen");
    waehlen->setText(QStringLiteral("…"));
    waehlen->setToolTip(QStringLiteral("Ordner auswählen"));
    // The lambda captures this field, so each browse button fills only its own field.
    connect(waehlen, &QToolButton::clicked, this, [this, feld] { OrdnerWaehlen(feld); });
    raster->addWidget(new QLabel(beschriftung, eltern), zeile, 0);
    raster->addWidget(feld, zeile, 1);
    raster->addWidget(waehlen, zeile, 2);
    return feld;
}

QWidget* TEinstellungenGUI::DispositionSeite()
{
    QGridLayout* r1 = nullptr;
    QGroupBox* neuesLimit = gruppe(QStringLiteral("Vorgabewert für neues Limit in 'Disposition / Bauvorhaben'"), r1);
    // The three buttons are siblings in one group box, so Qt's auto-exclusive radio buttons let
    // only one of them be checked; each group on a page has its own box and stays independent of
    // the others.
    neuesLimit_ = {
        Auswahlknopf(r1, QStringLiteral("1)  'neues Limit' gleich 'bisheriges Limit'"), QStringLiteral("NeuesLimit1")),
        Auswahlknopf(r1,
                     QStringLiteral("2)  Wie 1), jedoch wird nach Eingabe der disponierten Baukosten vor dem "
                                    "Eingabefeld 'neues Limit' das rechnerische 'neue Limit' als Summe aus "
                                    "bisherigem Limit und den in der Maske erfassten Baukosten informatorisch "
                                    "angezeigt."),
                     QStringLiteral("NeuesLimit2")),
        Auswahlknopf(r1,
                     QStringLiteral("3)  Wie 1), jedoch wird nach Eingabe der disponierten Baukosten vor dem "
                                    "Eingabefeld 'neues Limit' das rechnerische 'neue Limit' als Summe aus "
                                    "bisheriger rechnerischer Kontoinanspruchnahme und den in der Maske "
                                    "erfassten Baukosten informatorisch angezeigt."),
                     QStringLiteral("NeuesLimit3"))};

    QGridLayout* r2 = nullptr;
    QGroupBox* maxLimit = gruppe(QStringLiteral("Vorgabewert für Berechnung 'max. Limit' in 'Disposition / Bauvorhaben'"), r2);
    maxLimit_ = {
        Auswahlknopf(r2,
                     QStringLiteral("1)  Berechnung während der gesamten Bauphase wie unter 'Analyse / Kredit nach "
                                    "Rohbau' über die Erwerberraten."),
                     QStringLiteral("MaxLimit1")),
        Auswahlknopf(r2,
                     QStringLiteral("2)  Berechnung bis Rohbaufertigstellung aller WE wie unter 'Analyse / Kredit "
                                    "bis Rohbau' über die anteiligen Baukosten, danach wie unter 'Analyse / Kredit "
                                    "nach Rohbau' über die Erwerberraten."),
                     QStringLiteral("MaxLimit2"))};
    // Made directly rather than through Ankreuzfeld, so its text sits in the check box itself; it
    // spans both columns of the next free row below the two radio buttons.
    maxLimitAufKnopfdruck_ = new QCheckBox(
        QStringLiteral("  Anzeige 'max. Limit' erst auf Knopfdruck berechnen (Geschwindigkeitszuwachs)"), maxLimit);
    maxLimitAufKnopfdruck_->setObjectName(QStringLiteral("MaxLimit3"));
    // rowCount() gives the next row after those Auswahlknopf added.
    r2->addWidget(maxLimitAufKnopfdruck_, r2->rowCount(), 0, 1, 2);

    QGridLayout* r3 = nullptr;
    QGroupBox* freigabe = gruppe(QStringLiteral("Freigaben"), r3);
    vierAugen_ = Ankreuzfeld(r3, QStringLiteral("Vier-Augen-Prinzip für Limiterhöhungen"), QStringLiteral("VierAugen"));
    // At most 15 characters, with the limit of 99999999 checked when the field is left.
    freigabeSchwelle_ = textfeld(freigabe, QStringLiteral("FreigabeSchwelle"), Qt::AlignRight);
    freigabeSchwelle_->setMaxLength(15);
    freigabeSchwelle_->setFixedWidth(120);
    PruefeBeimVerlassen(freigabeSchwelle_, [this] { CheckMoneyEntry(freigabeSchwelle_, 99999999); });
    auto* schwelle = new QHBoxLayout;
    schwelle->addWidget(new QLabel(QStringLiteral("Freigabe erforderlich ab einer Erhöhung um"), freigabe));
    schwelle->addWidget(freigabeSchwelle_);
    schwelle->addWidget(new QLabel(QStringLiteral("EUR"), freigabe));
    schwelle->addStretch();
    // The amount row is a nested layout spanning both columns below the check box.
    r3->addLayout(schwelle, r3->rowCount(), 0, 1, 2);
    // The bank's control of its own credit decisions: only who decides may switch it.
    const bool entscheidet = AktuelleRolle() == Rolle::Kreditentscheidung;
    // The controls are disabled, not hidden: other users see the loaded values but cannot change
    // them, and the tooltip on the whole group says why.
    vierAugen_->setEnabled(entscheidet);
    freigabeSchwelle_->setEnabled(entscheidet);
    if (!entscheidet)
        freigabe->setToolTip(QStringLiteral("Nur Anwender mit der Rolle „Kreditentscheidung“ ändern diese Einstellung."));
    return seite({neuesLimit, maxLimit, freigabe});
}

QWidget* TEinstellungenGUI::AnalyseSeite()
{
    QGridLayout* r1 = nullptr;
    QGroupBox* faktoren = gruppe(QStringLiteral("Bewertungsfaktoren jeweils in % für ..."), r1);
    // Each pair is the label text and the field's object name; the fields go in rows 0 to 2 in
    // this order, and bewertung_[i] matches row i.
    const std::array<std::pair<const char*, const char*>, 3> felder = {
        {{"noch nicht bezahlte Raten bei verkauften WE", "BewertungVerkaufterWE"},
         {"geplante Verkaufspreise bei nicht verkauften WE", "BewertungNichtVerkaufterWE"},
         {"gezahlte Baukosten abzgl. bezahlter KP-Raten / Grundschuld ", "BewertungGrundschuld"}}};
    for (std::size_t i = 0; i < felder.size(); ++i) {
        QLineEdit* feld = textfeld(faktoren, QString::fromLatin1(felder[i].second), Qt::AlignRight);
        feld->setMaximumWidth(60);
        // Percent: a whole number up to 100, checked when the field is left.
        PruefeBeimVerlassen(feld, [feld] { CheckWholeNumberEntry(feld, false, 100); });
        bewertung_[i] = feld;
        r1->addWidget(new QLabel(QString::fromUtf8(felder[i].first), faktoren), int(i), 0);
        // Column 1 stretches, but left alignment keeps the field, at most 60 pixels wide, at the
        // left of its cell.
        r1->addWidget(feld, int(i), 1, Qt::AlignLeft);
    }
    r1->setColumnStretch(0, 0);

    QGridLayout* r2 = nullptr;
    QGroupBox* beleihung = gruppe(QStringLiteral("Vorgabe für Berechnung Beleihungswert"), r2);
    beleihungswert_ = {
        Auswahlknopf(r2, QStringLiteral("ohne Abzug bisheriger Erwerberzahlungen"), QStringLiteral("Beleihungswert1")),
        Auswahlknopf(r2, QStringLiteral("unter Abzug geleisteter Erwerberzahlungen"), QStringLiteral("Beleihungswert2"))};

    QGridLayout* r3 = nullptr;
    QGroupBox* anrechnung = gruppe(QStringLiteral("Vorgabe für Anrechnung (Valuta) Bürgschaft gem. § 7 MaBV"), r3);
    anrechnung_ = {Auswahlknopf(r3,
                                QStringLiteral("Anrechnung in Höhe der Erwerberzahlungen, maximal aber Bürgschaftssumme"),
                                QStringLiteral("Anrechnung1")),
                   Auswahlknopf(r3, QStringLiteral("Anrechnung mit voller Bürgschaftssumme"), QStringLiteral("Anrechnung2"))};
    return seite({faktoren, beleihung, anrechnung});
}

QWidget* TEinstellungenGUI::FormulareSeite()
{
    QGridLayout* r0 = nullptr;
    // An empty title gives a frame without a caption around the single check box.
    QGroupBox* kaufpreis = gruppe(QString(), r0);
    kaufpreisPfandentlassung_ =
        Ankreuzfeld(r0,
                    QStringLiteral("Kaufpreis/e (bzw. ggf. niedrigerer Grundschuldbetrag) soll(en) als Wert zur "
                                   "Kostenberechnung automatisch in Pfandentlassung und Löschungsbewilligung "
                                   "angegeben werden."),
                    QStringLiteral("KaufpreisPfandentlassung"));

    QGridLayout* r1 = nullptr;
    QGroupBox* ausdruck = gruppe(QStringLiteral("Vorgabewert für Ausdruck Bewertung Grundschuld in Status Bauvorhaben"), r1);
    ausdruck_ = {Auswahlknopf(r1, QStringLiteral("kein Ausdruck"), QStringLiteral("Ausdruck1")),
                 Auswahlknopf(r1, QStringLiteral("Ausdruck Bewertung Grundschuld in Status Bauvorhaben"),
                              QStringLiteral("Ausdruck2"))};

    QGridLayout* r2 = nullptr;
    QGroupBox* beleg = gruppe(QStringLiteral("Buchungsbeleg für Aval / Bankbürgschaft nach § 7 MaBV"), r2);
    buchungsbeleg_ = {Auswahlknopf(r2, QStringLiteral("kein Buchungsbeleg"), QStringLiteral("Buchungsbeleg1")),
                      Auswahlknopf(r2, QStringLiteral("Buchungsbeleg für Einbuchung nach Ausdruck Bürgerschaft"),
                                   QStringLiteral("Buchungsbeleg2"))};

    QGridLayout* r3 = nullptr;
    QGroupBox* grundbuch = gruppe(QStringLiteral("Grundbuch-Nummerierung in Masken und Druckfunktionen"), r3);
    grundbuchnummerierung_ = {Auswahlknopf(r3, QStringLiteral("Blatt-Nr."), QStringLiteral("Grundbuchnummerierung1")),
                              Auswahlknopf(r3, QStringLiteral("Heft-Nr."), QStringLiteral("Grundbuchnummerierung2"))};
    return seite({kaufpreis, ausdruck, beleg, grundbuch});
}

QRadioButton* TEinstellungenGUI::Auswahlknopf(QGridLayout* raster, const QString& text, const QString& name)
{
    // The parent is the grid's group box, so radio buttons made for the same grid are siblings and
    // exclude one another.
    auto* knopf = new QRadioButton(raster->parentWidget());
    knopf->setObjectName(name);
    Beschriften(raster, knopf, text);
    return knopf;
}

QCheckBox* TEinstellungenGUI::Ankreuzfeld(QGridLayout* raster, const QString& text, const QString& name)
{
    auto* feld = new QCheckBox(raster->parentWidget());
    feld->setObjectName(name);
    Beschriften(raster, feld, text);
    return feld;
}

// The texts are long: they wrap in a label of their own, which a click
// turns into a click on the button.
void TEinstellungenGUI::Beschriften(QGridLayout* raster, QAbstractButton* knopf, const QString& text)
{
    // The label's object name follows the button's, e.g. "NeuesLimit1" gives "NeuesLimit1Text".
    auto* beschriftung = new QLabel(text, raster->parentWidget());
    beschriftung->setObjectName(knopf->objectName() + u"Text");
    beschriftung->setWordWrap(true);
    new Beschriftungsklick(beschriftung, knopf);
    // Each call appends one row, so buttons appear in the order of the calls; the button is
    // aligned to the top so it stays beside the first line of a wrapped text.
    const int zeile = raster->rowCount();
    raster->addWidget(knopf, zeile, 0, Qt::AlignTop);
    raster->addWidget(beschriftung, zeile, 1);
}

QWidget* TEinstellungenGUI::FarbenSeite()
{
    QGridLayout* raster = nullptr;
    QGroupBox* auswahl = gruppe(QStringLiteral("Farbauswahl"), raster);
    const std::array<const char*, 3> namen = {"Hauptfarbe", "2. Farbe", "3. Farbe"};
    // One row per colour: the name, a framed sample and its "Ändern" button; farbfelder_[nr] holds
    // the sample for colour nr, counted from 0.
    for (int nr = 0; nr < 3; ++nr) {
        auto* feld = new QFrame(auswahl);
        feld->setObjectName(QStringLiteral("Farbe%1").arg(nr + 1));
        feld->setFrameShape(QFrame::Box);
        feld->setFixedSize(80, 22);
        // Without auto-fill the frame would not paint its palette background, so a colour set in
        // its palette would not show.
        feld->setAutoFillBackground(true);
        farbfelder_[std::size_t(nr)] = feld;
        auto* aendern = new QPushButton(QStringLiteral("Ändern"), auswahl);
        aendern->setObjectName(QStringLiteral("Farbe%1Aendern").arg(nr + 1));
        // In a dialog a push button is otherwise an auto-default button, and Enter could trigger
        // "Ändern".
        aendern->setAutoDefault(false);
        // nr is captured by value, so each button passes its own index 0 to 2.
        connect(aendern, &QPushButton::clicked, this, [this, nr] { FarbeAendern(nr); });
        raster->addWidget(new QLabel(QString::fromUtf8(namen[std::size_t(nr)]), auswahl), nr, 0);
        raster->addWidget(feld, nr, 1, Qt::AlignLeft);
        raster->addWidget(aendern, nr, 2);
    }
    raster->setColumnStretch(1, 0);
    // The empty column 3 takes the spare width, keeping samples and buttons together at the left.
    raster->setColumnStretch(3, 1);
    return seite({auswahl});
}

QWidget* TEinstellungenGUI::BenutzerSeite()
{
    QGridLayout* raster = nullptr;
    QGroupBox* anmeldung = gruppe(QStringLiteral("Anmeldeinformationen"), raster);
    anwender_ = textfeld(anmeldung, QStringLiteral("Anwender"));
    // The password of the user who logged in on this computer last, nobody else's.
    anwender_->setReadOnly(true);
    // Both password fields come from Passwortfeld; their object names are set afterwards.
    passwort_ = Passwortfeld(anmeldung);
    passwort_->setObjectName(QStringLiteral("Passwort"));
    passwortwiederholung_ = Passwortfeld(anmeldung);
    passwortwiederholung_->setObjectName(QStringLiteral("Passwortwiederholung"));
    auto* aendern = new QPushButton(QStringLiteral("Passwort ändern"), anmeldung);
    // Not auto-default either, so Enter in a password field does not change the password.
    aendern->setAutoDefault(false);
    connect(aendern, &QPushButton::clicked, this, &TEinstellungenGUI::PasswortAendernClick);
    raster->addWidget(new QLabel(QStringLiteral("Anmeldename"), anmeldung), 0, 0);
    raster->addWidget(anwender_, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("neues Passwort"), anmeldung), 1, 0);
    raster->addWidget(passwort_, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Passwortwiederholung"), anmeldung), 2, 0);
    raster->addWidget(passwortwiederholung_, 2, 1);
    // The button sits below the fields in column 1, aligned to the right.
    raster->addWidget(aendern, 3, 1, Qt::AlignRight);
    return seite({anmeldung});
}
