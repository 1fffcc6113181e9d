// The print-parameters dialog: its ten panels and the rules between their
// fields. Filling, writing and building live in Druckparameter.cpp.

#include "documents/TFormularBenutzerEingabenGUI.h"

#include "domain/Anwender.h"
#include "domain/Einstellungen.h"
#include "domain/Vorrangseinraeumung.h"
#include "domain/Wohneinheit.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Word wrap is off, so a heading keeps its full text width. That width feeds the panel's sizeHint,
// which Execute uses to fix the window width.
QLabel* ueberschrift(QWidget* panel, const QString& text)
{
    auto* label = new QLabel(text, panel);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setWordWrap(false);
    return label;
}

// The object name is the key that the findChild lookups in this file use to reach the field.
QLineEdit* eingabe(QWidget* panel, const QString& name, const QString& text = {})
{
    auto* feld = new QLineEdit(text, panel);
    feld->setObjectName(name);
    return feld;
}

// Shown only: the caret never enters it, so its text cannot change.
QLineEdit* anzeige(QWidget* panel, const QString& name)
{
    QLineEdit* feld = eingabe(panel, name);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::NoFocus);
    feld->setAlignment(Qt::AlignRight);
    // The field's base colour is set to the window colour, so a shown-only value looks like part
    // of the panel rather than an input.
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    feld->setPalette(p);
    return feld;
}

QCheckBox* ankreuzen(QWidget* panel, const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text, panel);
    box->setObjectName(name);
    return box;
}

// A field with "EUR" behind it.
QWidget* mitEuro(QWidget* panel, QLineEdit* feld)
{
    auto* zeile = new QWidget(panel);
    auto* aufbau = new QHBoxLayout(zeile);
    // Zero margins keep the field and its "EUR" label aligned with the other rows of the
    // surrounding form. The stretch factor 1 gives all spare width to the field.
    aufbau->setContentsMargins(0, 0, 0, 0);
    feld->setAlignment(Qt::AlignRight);
    aufbau->addWidget(feld, 1);
    aufbau->addWidget(new QLabel(QStringLiteral("EUR"), zeile));
    return zeile;
}

// A check box whose caption runs over several lines.
QWidget* mehrzeilig(QWidget* panel, QCheckBox* box, const QStringList& weitere)
{
    auto* block = new QWidget(panel);
    auto* aufbau = new QVBoxLayout(block);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->setSpacing(0);
    aufbau->addWidget(box);
    for (const QString& zeile : weitere) {
        auto* label = new QLabel(zeile, block);
        // The extra caption lines are indented by 22 px from the box's left edge, so they sit
        // beneath the box's caption text.
        label->setContentsMargins(22, 0, 0, 0);
        label->setBuddy(box);
        aufbau->addWidget(label);
    }
    return block;
}

QVBoxLayout* panelAufbau(QWidget* panel, const QStringList& ueberschriften)
{
    auto* aufbau = new QVBoxLayout(panel);
    for (const QString& text : ueberschriften)
        aufbau->addWidget(ueberschrift(panel, text));
    // The 6 px gap separates the headings from whatever the caller adds next to the returned
    // layout.
    aufbau->addSpacing(6);
    return aufbau;
}

// This caption is shared by five check boxes on five panels: GemaDruck, LMDCheckBox5,
// LMDCheckBox8, LMDCheckBox7 and LMDCheckBox12.
const QString gemarkungText = QStringLiteral("Andrucken von Gemarkung, Flur und Flurstück");

}  // namespace

TFormularBenutzerEingabenGUI::TFormularBenutzerEingabenGUI(QWidget* eltern)
    : QDialog(eltern), stapel_(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Druckparameter"));
    setObjectName(QStringLiteral("FormularBenutzerEingabenGUI"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe1());

    // panels_ is indexed by form number 1 to 10. Each builder may also set einheiten_ at its own
    // index, so all panels must exist before the loop below reads einheiten_. Forms 9 and 10 share
    // one builder, which uses the number to choose texts and field names.
    panels_[1] = FreiWEPanel();
    panels_[2] = FreiBVPanel();
    panels_[3] = VorrangPanel();
    panels_[4] = LoeBewPanel();
    panels_[5] = LoeschRestPanel();
    panels_[6] = SicherungPanel();
    panels_[7] = AuszAnsprPanel();
    panels_[8] = BuergschaftPanel();
    panels_[9] = AnschreibenPanel(9);
    panels_[10] = AnschreibenPanel(10);
    for (int i = 1; i <= 10; ++i) {
        stapel_->addWidget(panels_[i]);
        // The if skips forms whose panel has no unit choice; FreiBVPanel and LoeschRestPanel set
        // none. The lambda captures i by value, so each combo reports its own form number to
        // EinheitGewechselt.
        if (QComboBox* wahl = einheiten_[i])
            connect(wahl, &QComboBox::currentIndexChanged, this, [this, i] { EinheitGewechselt(i); });
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("AbbrechenButton"));
    for (QPushButton* k : {ok, abbrechen})
        k->setAutoDefault(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(stapel_);
    aufbau->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TFormularBenutzerEingabenGUI::OkButClick);
    // Abbrechen bypasses OkButClick, so ergebnis_ stays false as Execute left it.
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TFormularBenutzerEingabenGUI::~TFormularBenutzerEingabenGUI() = default;

QComboBox* TFormularBenutzerEingabenGUI::Einheitenwahl(QWidget* panel, const QString& name)
{
    auto* wahl = new QComboBox(panel);
    wahl->setObjectName(name);
    wahl->setMinimumContentsLength(24);
    return wahl;
}

QWidget* TFormularBenutzerEingabenGUI::FreiWEPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FreiWE"));
    QVBoxLayout* aufbau
        = panelAufbau(panel, {QStringLiteral("Bitte Daten für »Freistellungsverpflichtungserklärung« eingeben.")});
    auto* form = new QFormLayout;
    einheiten_[1] = Einheitenwahl(panel, QStringLiteral("EinheitComboFreiWE"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[1]);
    aufbau->addLayout(form);
    QCheckBox* erklEin = ankreuzen(panel, QStringLiteral("ErklEin"),
                                   QStringLiteral("Erklärung gegenüber einem Einzelnen abgeben"));
    aufbau->addWidget(erklEin);
    auto* gegenueber = new QFormLayout;
    QLineEdit* empfaenger = eingabe(panel, QStringLiteral("LMDEdit47"));
    // The recipient field is disabled until "Erklärung gegenüber einem Einzelnen abgeben" is
    // ticked.
    empfaenger->setEnabled(false);
    gegenueber->addRow(QStringLiteral("gegenüber:"), empfaenger);
    aufbau->addLayout(gegenueber);
    aufbau->addWidget(mehrzeilig(panel, ankreuzen(panel, QStringLiteral("GemaDruck"), gemarkungText),
                                 {QStringLiteral("(nicht erforderlich, wenn Einzelgrundbücher gebildet)")}));
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("SPGB"), QStringLiteral("Stellplätze mit eigenem Grundbuch")));
    aufbau->addStretch();
    // Unticking clears the recipient first, so a form without the single-recipient declaration
    // carries no leftover name. Ticking moves the caret straight into the field.
    connect(erklEin, &QCheckBox::toggled, this, [empfaenger](bool an) {
        if (!an)
            empfaenger->clear();
        empfaenger->setEnabled(an);
        if (an)
            empfaenger->setFocus();
    });
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::FreiBVPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FreiBV"));
    QVBoxLayout* aufbau = panelAufbau(
        panel, {QStringLiteral("Bitte Daten für »Freistellungsverpflichtungserklärung des Gesamtobjekts« eingeben.")});
    auto* form = new QFormLayout;
    QLineEdit* zins = eingabe(panel, QStringLiteral("LMDEdit1"), QStringLiteral("0,00"));
    zins->setAlignment(Qt::AlignRight);
    // When the caret leaves the field, CheckMoneyEntry checks its text against the limit 9999.
    PruefeBeimVerlassen(zins, [zins] { CheckMoneyEntry(zins, 9999); });
    form->addRow(QStringLiteral("Zinssatz Grundschulden in % p.a."), zins);
    // The setting decides whether the fourth row is labelled "Heft" or "Blatt"; the field name
    // stays the same either way.
    const bool heft = Einstellungen().GetGrundbuchnummerierung2();
    const QStringList beschriftungen = {QStringLiteral("Amtsgericht"), QStringLiteral("Grundbuch von"),
                                        QStringLiteral("Band Nr."),
                                        heft ? QStringLiteral("Heft Nr./Nrn.") : QStringLiteral("Blatt Nr./Nrn."),
                                        QStringLiteral("Gemarkung"), QStringLiteral("Flur Nr."),
                                        QStringLiteral("Flurstück Nr.")};
    for (int i = 0; i < beschriftungen.size(); ++i)
        form->addRow(beschriftungen[i], eingabe(panel, QStringLiteral("LMDEdit%1").arg(i + 2)));
    aufbau->addLayout(form);
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox2"), QStringLiteral("Erklärung mit Preisliste ausdrucken")));
    QCheckBox* notar = ankreuzen(panel, QStringLiteral("LMDCheckBox1"), QStringLiteral("Schreiben an Notar drucken"));
    aufbau->addWidget(notar);
    QCheckBox* uebertrag = ankreuzen(panel, QStringLiteral("DatumUebertrag"),
                                     QStringLiteral("Datum Freistellungserklärung Gesamtobjekt auf einzelne "));
    aufbau->addWidget(mehrzeilig(panel, uebertrag,
                                 {QStringLiteral("Einheiten übernehmen. "),
                                  QStringLiteral("(Vorhandene Einträge werden nicht überschrieben)")}));

    auto* notarPanel = new QGroupBox(panel);
    notarPanel->setObjectName(QStringLiteral("NotarPanel"));
    auto* notarAufbau = new QVBoxLayout(notarPanel);
    notarAufbau->addWidget(ueberschrift(notarPanel, QStringLiteral("Bitte Daten für »Schreiben an Notar« eingeben.")));
    auto* notarForm = new QFormLayout;
    notarForm->addRow(QStringLiteral("Notar Anrede"), eingabe(notarPanel, QStringLiteral("LMDEdit9")));
    notarForm->addRow(QStringLiteral("Notar Name"), eingabe(notarPanel, QStringLiteral("LMDEdit10")));
    notarForm->addRow(QStringLiteral("Straße / PF"), eingabe(notarPanel, QStringLiteral("LMDEdit11")));
    notarForm->addRow(QStringLiteral("PLZ / Ort"), eingabe(notarPanel, QStringLiteral("LMDEdit12")));
    notarForm->addRow(QStringLiteral("Anrede"), eingabe(notarPanel, QStringLiteral("LMDEdit13"), QStringLiteral("Sehr geehrte ")));
    notarAufbau->addLayout(notarForm);
    notarAufbau->addWidget(ankreuzen(notarPanel, QStringLiteral("LMDCheckBox4"),
                                     QStringLiteral("Treuhandauflage = mind. Kaufpreise laut Preisliste")));
    aufbau->addWidget(notarPanel);
    aufbau->addStretch();
    // Both boxes call the same slot, but the slot reads only LMDCheckBox1, so toggling
    // DatumUebertrag recomputes an unchanged state.
    connect(notar, &QCheckBox::toggled, this, &TFormularBenutzerEingabenGUI::NotarfelderFreigeben);
    connect(uebertrag, &QCheckBox::toggled, this, &TFormularBenutzerEingabenGUI::NotarfelderFreigeben);
    return panel;
}

void TFormularBenutzerEingabenGUI::NotarfelderFreigeben()
{
    // The lookups assume the panel built by FreiBVPanel at index 2. Disabling the group box also
    // disables every field and the check box inside it.
    const bool an = panels_[2]->findChild<QCheckBox*>(QStringLiteral("LMDCheckBox1"))->isChecked();
    panels_[2]->findChild<QGroupBox*>(QStringLiteral("NotarPanel"))->setEnabled(an);
}

QWidget* TFormularBenutzerEingabenGUI::VorrangPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Vorrang"));
    QVBoxLayout* aufbau = panelAufbau(
        panel, {QStringLiteral("Bitte Daten für »Vorrangseinräumung zu Gunsten Bank des Erwerbers« eingeben.")});
    auto* form = new QFormLayout;
    einheiten_[3] = Einheitenwahl(panel, QStringLiteral("EinheitComboVorrang"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[3]);
    QLineEdit* erwerber = anzeige(panel, QStringLiteral("LMDEdit15"));
    // The buyer is shown read-only but left-aligned, overriding the right alignment that anzeige
    // sets.
    erwerber->setAlignment(Qt::AlignLeft);
    form->addRow(QStringLiteral("Erwerber"), erwerber);
    aufbau->addLayout(form);
    auto* gruppe = new QGroupBox(QStringLiteral("Zu druckende Vorrangseinräumungen"), panel);
    auto* liste = new QListWidget(gruppe);
    liste->setObjectName(QStringLiteral("Vorraenge"));
    liste->setMinimumHeight(150);
    // Each entry in the list spans several lines. WeitereVorrangseinraeumungClick adds checkable
    // items to it.
    liste->setSpacing(3);
    (new QVBoxLayout(gruppe))->addWidget(liste);
    aufbau->addWidget(gruppe);
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("MitSPGB"), QStringLiteral("Stellplätze mit eigenem Grundbuch")));
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox5"), gemarkungText));

    auto* weitere = new QGroupBox(QStringLiteral("Weitere Vorrangseinräumung"), panel);
    auto* weitereForm = new QFormLayout(weitere);
    QLineEdit* bank = eingabe(weitere, QStringLiteral("LMDEdit16"));
    // The beneficiary's column holds twenty characters.
    bank->setMaxLength(TVorrangseinraeumung::nameLaenge);
    weitereForm->addRow(QStringLiteral("Bankname, Ort"), bank);
    QLineEdit* grundschuld = eingabe(weitere, QStringLiteral("LMDEdit19"));
    // When the caret leaves the field, the amount is checked against 99999999.
    // WeitereVorrangseinraeumungClick applies the same bound again before creating an entry.
    PruefeBeimVerlassen(grundschuld, [grundschuld] { CheckMoneyEntry(grundschuld, 99999999); });
    weitereForm->addRow(QStringLiteral("Grundschuld"), mitEuro(weitere, grundschuld));
    auto* anlegen = new QPushButton(QStringLiteral("Weitere Vorrangseinräumung anlegen"), weitere);
    anlegen->setObjectName(QStringLiteral("VorrangAnlegen"));
    anlegen->setAutoDefault(false);
    // A new subordination is a record of the bank's, not a letter's.
    anlegen->setEnabled(!NurLesen());
    weitereForm->addRow(QString(), anlegen);
    aufbau->addWidget(weitere);
    aufbau->addStretch();
    connect(anlegen, &QPushButton::clicked, this, &TFormularBenutzerEingabenGUI::WeitereVorrangseinraeumungClick);
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::LoeBewPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LoeBew"));
    QVBoxLayout* aufbau = panelAufbau(panel, {QStringLiteral("Pfandentlassung / Löschungsbewilligung Wohnungseigentum ")});
    auto* form = new QFormLayout;
    einheiten_[4] = Einheitenwahl(panel, QStringLiteral("EinheitComboPfand"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[4]);
    aufbau->addLayout(form);
    aufbau->addWidget(mehrzeilig(panel, ankreuzen(panel, QStringLiteral("LMDCheckBox8"), gemarkungText),
                                 {QStringLiteral("(Nicht erforderlich, wenn Einzelgrundbücher gebildet)")}));
    aufbau->addSpacing(10);
    aufbau->addWidget(ueberschrift(panel, QStringLiteral("Alternativen bei (Reihen-)Hausbauvorhaben ")));
    QCheckBox* a = ankreuzen(panel, QStringLiteral("LMDCheckBox10"),
                             QStringLiteral("a) Pfandentlassung / Löschungsbewilligung Einzelgrundbuch / -grundstück"));
    QCheckBox* b = ankreuzen(panel, QStringLiteral("LMDCheckBox9"),
                             QStringLiteral("b) Pfandentlassung / Löschungsbewilligung Flurstück(e) vor GB-Bildung"));
    aufbau->addWidget(a);
    aufbau->addWidget(b);
    aufbau->addStretch();
    // a) and b) exclude each other: the one ticked last wins.
    connect(a, &QCheckBox::toggled, b, [b](bool an) {
        if (an)
            b->setChecked(false);
    });
    connect(b, &QCheckBox::toggled, a, [a](bool an) {
        if (an)
            a->setChecked(false);
    });
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::LoeschRestPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LoeschRest"));
    QVBoxLayout* aufbau
        = panelAufbau(panel, {QStringLiteral("Bitte Daten für »Löschungsbewilligung zu restl. Einheiten« eingeben.")});
    aufbau->addWidget(mehrzeilig(panel, ankreuzen(panel, QStringLiteral("LMDCheckBox7"), gemarkungText),
                                 {QStringLiteral("(nicht erforderlich, wenn Einzelgrundbücher gebildet)")}));
    aufbau->addWidget(mehrzeilig(
        panel,
        ankreuzen(panel, QStringLiteral("LMDCheckBox11"), QStringLiteral("Verwendung der Urkunde auch für einzelne Grundbücher")),
        {QStringLiteral("(in diesem Fall dem Notar entsprechenden Treuhandauftrag erteilen)")}));
    aufbau->addStretch();
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::SicherungPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Sicherung"));
    QVBoxLayout* aufbau = panelAufbau(panel, {QStringLiteral("Bitte Daten für »Sicherungsvereinbarung« eingeben.")});
    auto* form = new QFormLayout;
    // Unit choice, bank, file reference and loan amount sit in one form. The amount is checked on
    // leaving against 999999999.
    einheiten_[6] = Einheitenwahl(panel, QStringLiteral("EinheitComboSV"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[6]);
    form->addRow(QStringLiteral("Bank Erwerber"), eingabe(panel, QStringLiteral("LMDEdit14")));
    form->addRow(QStringLiteral("dortiges Aktenzeichen"), eingabe(panel, QStringLiteral("LMDEdit20")));
    QLineEdit* darlehen = eingabe(panel, QStringLiteral("LMDEdit21"));
    PruefeBeimVerlassen(darlehen, [darlehen] { CheckMoneyEntry(darlehen, 999999999); });
    form->addRow(QStringLiteral("Darlehn / GS"), mitEuro(panel, darlehen));
    aufbau->addLayout(form);
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox12"), gemarkungText));
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox13"), QStringLiteral("Andrucken von Schreiben an Erwerber")));
    aufbau->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox14"), QStringLiteral("Andrucken von Schreiben an Bauträger")));
    aufbau->addStretch();
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::AuszAnsprPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("AuszAnspr"));
    QVBoxLayout* aufbau = panelAufbau(panel, {QStringLiteral("Bitte Daten für »Abtretung der Auszahlungsansprüche"),
                                              QStringLiteral("an Bank des Erwerbers« eingeben.")});
    auto* form = new QFormLayout;
    einheiten_[7] = Einheitenwahl(panel, QStringLiteral("EinheitComboAuszAnspr"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[7]);
    QLineEdit* erwerber = anzeige(panel, QStringLiteral("LMDEdit22"));
    erwerber->setAlignment(Qt::AlignLeft);
    form->addRow(QStringLiteral("Erwerber"), erwerber);
    form->addRow(QStringLiteral("Bankname1"), eingabe(panel, QStringLiteral("LMDEdit23")));
    form->addRow(QStringLiteral("Bankname2"), eingabe(panel, QStringLiteral("LMDEdit24")));
    form->addRow(QStringLiteral("Straße"), eingabe(panel, QStringLiteral("LMDEdit17")));
    form->addRow(QStringLiteral("PLZ /Ort"), eingabe(panel, QStringLiteral("LMDEdit25")));
    // The amount's field name LMDEdit38 is out of sequence with the other fields on this panel.
    // Its check uses the limit 999999999.
    QLineEdit* betrag = eingabe(panel, QStringLiteral("LMDEdit38"));
    PruefeBeimVerlassen(betrag, [betrag] { CheckMoneyEntry(betrag, 999999999); });
    form->addRow(QStringLiteral("Grundschuld-Betrag"), mitEuro(panel, betrag));
    form->addRow(QStringLiteral("Aktenzeichen"), eingabe(panel, QStringLiteral("LMDEdit27")));
    aufbau->addLayout(form);
    aufbau->addStretch();
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::BuergschaftPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Buergschaft"));
    QVBoxLayout* aufbau = panelAufbau(panel, {QStringLiteral("Bitte Daten für »Bürgschaft gemäß § 7 MaBV« eingeben.")});
    // The grid has four columns: labels in column 0, values in 1, "EUR" or "/voll" in 2, and
    // running sums in 3.
    auto* raster = new QGridLayout;
    int zeile = 0;
    einheiten_[8] = Einheitenwahl(panel, QStringLiteral("EinheitComboBuergschaft"));
    raster->addWidget(new QLabel(QStringLiteral("Bitte Einheit auswählen"), panel), zeile, 0);
    // The unit choice spans columns 1 to 3, the full width to the right of the label.
    raster->addWidget(einheiten_[8], zeile++, 1, 1, 3);
    QLineEdit* erwerber = anzeige(panel, QStringLiteral("LMDEdit46"));
    erwerber->setAlignment(Qt::AlignLeft);
    raster->addWidget(new QLabel(QStringLiteral("Bürgschaft gem.\n§ 7 MaBV für Erwerber"), panel), zeile, 0);
    raster->addWidget(erwerber, zeile++, 1, 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("Avalkonto"), panel), zeile, 0);
    raster->addWidget(eingabe(panel, QStringLiteral("LMDEdit45")), zeile++, 1);
    raster->addWidget(new QLabel(QStringLiteral("Kaufpreis gesamt"), panel), zeile, 0);
    raster->addWidget(anzeige(panel, QStringLiteral("LMDEdit48")), zeile, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), zeile++, 2);
    auto* summen = new QLabel(QStringLiteral("Summen"), panel);
    raster->addWidget(summen, zeile, 3);
    // Installments left, the running sums from the second one on beside them.
    for (int k = 0; k < 7; ++k) {
        raster->addWidget(new QLabel(QStringLiteral("%1. Rate").arg(k + 1), panel), zeile + k, 0);
        // The installments are LMDEdit29 to LMDEdit35. The sums are LMDEdit39 to LMDEdit44,
        // starting at k = 1, so the second installment (LMDEdit30) has its sum LMDEdit39 beside
        // it.
        raster->addWidget(anzeige(panel, QStringLiteral("LMDEdit%1").arg(29 + k)), zeile + k, 1);
        if (k > 0)
            raster->addWidget(anzeige(panel, QStringLiteral("LMDEdit%1").arg(38 + k)), zeile + k, 3);
    }
    // The loop placed its rows at zeile + k without advancing zeile, so zeile is moved past all
    // seven rows here.
    zeile += 7;
    raster->addWidget(new QLabel(QStringLiteral("Bisher"), panel), zeile, 0);
    raster->addWidget(anzeige(panel, QStringLiteral("LMDEdit36")), zeile++, 1);
    raster->addWidget(new QLabel(QStringLiteral("Valuta"), panel), zeile, 0);
    raster->addWidget(anzeige(panel, QStringLiteral("LMDEdit37")), zeile, 1);
    auto* art = new QLabel(QStringLiteral("/voll"), panel);
    // The label gets an object name so that findChild can reach it.
    art->setObjectName(QStringLiteral("Label1"));
    raster->addWidget(art, zeile++, 2);
    // This amount is preset to 0,00. BuergschaftPruefen refuses that value on OK.
    QLineEdit* betrag = eingabe(panel, QStringLiteral("LMDEdit28"), QStringLiteral("0,00"));
    betrag->setAlignment(Qt::AlignRight);
    PruefeBeimVerlassen(betrag, [betrag] { CheckMoneyEntry(betrag, 999999999); });
    raster->addWidget(new QLabel(QStringLiteral("Bürgschaftsbetrag\nfür diese Urkunde"), panel), zeile, 0);
    raster->addWidget(betrag, zeile, 1);
    raster->addWidget(new QLabel(QStringLiteral("EUR"), panel), zeile++, 2);
    raster->addWidget(new QLabel(QStringLiteral("Aktenzeichen"), panel), zeile, 0);
    raster->addWidget(eingabe(panel, QStringLiteral("LMDEdit26")), zeile++, 1);
    raster->addWidget(ankreuzen(panel, QStringLiteral("LMDCheckBox16"), QStringLiteral("Addieren")), zeile++, 1);
    // Spare width is shared between the value column and the sum column; the label and unit
    // columns keep their natural width.
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    aufbau->addLayout(raster);
    aufbau->addStretch();
    return panel;
}

QWidget* TFormularBenutzerEingabenGUI::AnschreibenPanel(int formular)
{
    // Form 9 builds the notary letter; any other number builds the buyer letter.
    const bool notar = formular == 9;
    auto* panel = new QWidget(this);
    panel->setObjectName(notar ? QStringLiteral("AnschreibenNotar") : QStringLiteral("AnschreibenErwerber"));
    QVBoxLayout* aufbau = panelAufbau(panel, {notar ? QStringLiteral("Bitte Daten für »Schreiben an Notar« eingeben.")
                                                    : QStringLiteral("Bitte Daten für »Schreiben an Erwerber« eingeben.")});
    auto* form = new QFormLayout;
    einheiten_[formular] = Einheitenwahl(panel, notar ? QStringLiteral("EinheitComboSchrNotar")
                                                      : QStringLiteral("EinheitComboSchrErwerber"));
    form->addRow(QStringLiteral("Bitte Einheit auswählen"), einheiten_[formular]);
    // Field numbers pair with the labels by position. "Name" is LMDEdit60 for the notary and
    // LMDEdit55 for the buyer.
    const QList<int> nummern = notar ? QList<int>{59, 60, 61, 62, 63} : QList<int>{53, 55, 56, 57, 58};
    const QStringList beschriftungen = {QStringLiteral("Adr.-Anrede"), QStringLiteral("Name"), QStringLiteral("Vorname"),
                                        notar ? QStringLiteral("Straße / PF") : QStringLiteral("Straße / Postfach"),
                                        QStringLiteral("PLZ /Ort")};
    for (int i = 0; i < nummern.size(); ++i)
        form->addRow(beschriftungen[i], eingabe(panel, QStringLiteral("LMDEdit%1").arg(nummern[i])));
    aufbau->addLayout(form);
    aufbau->addWidget(ankreuzen(panel, notar ? QStringLiteral("LMDCheckBox18") : QStringLiteral("LMDCheckBox17"),
                                QStringLiteral("Anlage")));
    aufbau->addStretch();
    return panel;
}

bool TFormularBenutzerEingabenGUI::Execute(int formular)
{
    // An out-of-range form number returns false without showing the dialog.
    if (formular < 1 || formular > 10)
        return false;
    formularnummer_ = formular;
    // The result is reset so that an OK from an earlier call does not carry over; only OkButClick
    // sets it true.
    ergebnis_ = false;
    stapel_->setCurrentWidget(panels_[formular]);
    // The fields are filled before the size is fixed, so the size hint reflects the loaded
    // content.
    FKzuGui(formular);
    // The window takes the size of the one panel it shows.
    stapel_->setFixedSize(panels_[formular]->sizeHint().expandedTo(QSize(560, 0)));
    adjustSize();
    // exec blocks until OkButClick accepts or Abbrechen, Escape or the close box rejects.
    exec();
    if (parentWidget())
        parentWidget()->update();
    // GuiZuFK is called after every closing, whether by OK or by cancelling.
    return GuiZuFK(formular);
}

void TFormularBenutzerEingabenGUI::OkButClick()
{
    // A failed field check keeps the dialog open. Only the panel on show is checked.
    if (!FelderPruefen(panels_[formularnummer_]))
        return;
    // The guarantee form has extra checks on top of the general ones.
    if (formularnummer_ == 8 && !BuergschaftPruefen())
        return;
    ergebnis_ = true;
    accept();
}

bool TFormularBenutzerEingabenGUI::BuergschaftPruefen()
{
    QWidget* p = panels_[8];
    auto* betrag = p->findChild<QLineEdit*>(QStringLiteral("LMDEdit28"));
    // If the text cannot be read as a number, or the number is zero or negative, the check fails
    // with "Betrag fehlt".
    const auto zahl = zahlen::leseZahl(betrag->text());
    // "OK" on the preset 0,00 would set the unit's guarantee to nothing.
    if (!zahl || *zahl <= 0) {
        FlashFieldMessage(betrag, QStringLiteral("Betrag fehlt"));
        betrag->setFocus();
        return false;
    }
    auto* konto = p->findChild<QLineEdit*>(QStringLiteral("LMDEdit45"));
    // After StripThousandsPoints, the text must be zero to ten digits. An empty account therefore
    // passes, while eleven digits or any other character fail.
    const QString ziffern = zahlen::StripThousandsPoints(konto->text().trimmed());
    static const QRegularExpression kontonummer(QStringLiteral("^[0-9]{0,10}$"));
    if (!kontonummer.match(ziffern).hasMatch()) {
        FlashFieldMessage(konto, QStringLiteral("Ungült.Format"));
        konto->setFocus();
        return false;
    }
    return true;
}

void TFormularBenutzerEingabenGUI::WeitereVorrangseinraeumungClick()
{
    QWidget* p = panels_[3];
    auto* bank = p->findChild<QLineEdit*>(QStringLiteral("LMDEdit16"));
    auto* grundschuld = p->findChild<QLineEdit*>(QStringLiteral("LMDEdit19"));
    auto* liste = p->findChild<QListWidget*>(QStringLiteral("Vorraenge"));
    // More than three entries means four are already listed, new or loaded, and no fifth is
    // accepted.
    if (liste->count() > 3) {
        meldeAchtung(QStringLiteral("Sie haben bereits 4 Vorrangseinräumungen eingegeben."));
    } else {
        const auto betrag = zahlen::leseZahl(grundschuld->text());
        // An amount that is not a number would be stored as 0.
        if (!betrag || *betrag >= 99999999) {
            FlashFieldMessage(grundschuld, betrag ? QStringLiteral("Wert zu groß") : QStringLiteral("Ungült.Format"));
            grundschuld->setFocus();
            return;
        }
        // The question's default button is Ok. Any other answer adds nothing, but the fields are
        // still cleared below.
        const Knopf antwort = meldungen().zeige(
            {QStringLiteral("Achtung"), QStringLiteral("Möchten Sie die Vorrangseinräumung mit den angegebenen Daten anlegen?"),
             Symbol::Warnung, Ok | Abbrechen, Ok});
        if (antwort == Ok) {
            const NeuerVorrang neu{bank->text(), *betrag, datum::heute()};
            // The item shows three lines: bank name, the amount as money, and today's date.
            auto* eintrag = new QListWidgetItem(neu.Name + u" \nEUR " + zahlen::alsGeld(neu.Betrag) + u"\nvom "
                                                    + neu.Datum,
                                                liste);
            eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
            eintrag->setCheckState(Qt::Unchecked);
            // Not stored yet: its place in the list of new ones, negative.
            eintrag->setData(Qt::UserRole, -1 - int(neueVorraenge_.size()));
            neueVorraenge_.append(neu);
        }
    }
    // The fields are cleared after a full list, an accepted entry or a cancelled question. After
    // an invalid amount the earlier return keeps the input for correction.
    bank->clear();
    grundschuld->clear();
}
