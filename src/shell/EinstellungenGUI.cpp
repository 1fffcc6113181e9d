/*
 * Builds the six-tab settings dialog, loads the stored settings into its fields and writes them
 * back on OK. FachkonzeptZuGUI is called from the constructor; GUIzuFachkonzept copies the fields
 * back into the settings, leaving out name1_. OkButClick checks the fields, stores the four-eyes
 * rule only when it changed, saves and refreshes the main window's colours. Colours are kept in
 * farben_ in the settings' own format and converted only for the colour dialog, and the password
 * is changed apart from all this through PasswortAendernClick.
 */
#include "shell/EinstellungenGUI.h"

#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/core/Geld.h"
#include "platform/core/Meldung.h"
#include "platform/core/Programmdateien.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Hauptfenster.h"
#include "shell/Lesemodus.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A valuation factor as typed: whole numbers without decimals.
QString prozentText(double wert)
{
    // The decimal point becomes a German comma: 80 gives "80" and 0.5 gives "0,5".
    return QString::number(wert).replace(u'.', u',');
}

}  // namespace

TEinstellungenGUI::TEinstellungenGUI(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    reiter_ = new QTabWidget(this);
    // All six tabs in sight: the window grows to fit them.
    reiter_->setUsesScrollButtons(false);
    // The pages are built before FachkonzeptZuGUI below, which writes into their fields.
    reiter_->addTab(InstitutSeite(), QStringLiteral("Institut"));
    reiter_->addTab(DispositionSeite(), QStringLiteral("Disposition / Bauvorhaben"));
    reiter_->addTab(AnalyseSeite(), QStringLiteral("Analyse"));
    reiter_->addTab(FormulareSeite(), QStringLiteral("Formulare / Listen"));
    reiter_->addTab(FarbenSeite(), QStringLiteral("Farbgestaltung"));
    reiter_->addTab(BenutzerSeite(), QStringLiteral("Benutzer"));

    auto* knoepfe = new QDialogButtonBox(this);
    // ok_ is kept as a member for the Lesemodus call below.
    QPushButton* ok = ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QPushButton* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    // Enter belongs to the fields here; the buttons take it only when they have the focus.
    for (QAbstractButton* k : knoepfe->buttons())
        static_cast<QPushButton*>(k)->setAutoDefault(false);
    // OK goes to OkButClick rather than straight to accept, so the dialog closes only after the
    // checks and the save have gone through.
    connect(ok, &QPushButton::clicked, this, &TEinstellungenGUI::OkButClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("einstellungen")); });

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(reiter_);
    aufbau->addWidget(knoepfe);
    // Filled after the layout is complete and before Lesemodus switches controls off.
    FachkonzeptZuGUI();
    // A reader keeps his own password; the folder and colour choosers go with OK.
    if (Lesemodus(this, {ok_}, {passwort_, passwortwiederholung_}))
        for (QAbstractButton* k : findChildren<QAbstractButton*>())
            if (k->objectName().endsWith(u"Waehlen") || k->objectName().endsWith(u"Aendern"))
                k->setEnabled(false);
}

void TEinstellungenGUI::Zeige()
{
    // Runs modally; showEvent resets the tab, the background colour and the focus on each opening.
    exec();
}

void TEinstellungenGUI::showEvent(QShowEvent* ereignis)
{
    // Always opens on the first tab, whichever was shown last.
    reiter_->setCurrentIndex(0);
    // The background follows the current colour setting, which an earlier OK may have changed.
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    QDialog::showEvent(ereignis);
    // The first field of the first page, not the tab bar.
    for (QWidget* feld : reiter_->widget(0)->findChildren<QWidget*>())
        if (feld->isEnabled() && (feld->focusPolicy() & Qt::TabFocus)) {
            feld->setFocus();
            break;
        }
}

void TEinstellungenGUI::keyPressEvent(QKeyEvent* ereignis)
{
    // Return and Enter move on to the next field like Tab; on a focused button they press it.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        if (auto* knopf = qobject_cast<QPushButton*>(focusWidget()))
            knopf->click();
        else
            focusNextChild();
        // The key is taken in both cases, so QDialog never treats it as a default-button press.
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TEinstellungenGUI::FachkonzeptZuGUI()
{
    const TEinstellungen& e = Einstellungen();
    name1_->setText(e.GetName1());
    name2_->setText(e.GetName2());
    sitz_->setText(e.GetSitz());
    bankleitzahl_->setText(e.GetBankleitzahl());
    bankavalkontonummer_->setText(e.GetBankavalkontonummer());
    pfad_->setText(e.GetPfad());
    arbeitsordner_->setText(e.GetArbeitsordner());

    // A digit that is missing or no installment number shows installment 1.
    const QString gzr = e.GetGZR();
    for (std::size_t k = 0; k < gewerke_.size(); ++k) {
        // E.g. GZR "312" with four boxes shows installments 3, 1, 2 and, for the missing fourth
        // digit, 1; a '9', a '0' or a letter also shows 1.
        const int rate = k < std::size_t(gzr.size()) ? gzr[qsizetype(k)].digitValue() : -1;
        gewerke_[k]->setCurrentIndex(rate >= 1 && rate <= 7 ? rate - 1 : 0);
    }

    neuesLimit_[0]->setChecked(e.GetVorgabewertNeuesLimit1());
    neuesLimit_[1]->setChecked(e.GetVorgabewertNeuesLimit2());
    neuesLimit_[2]->setChecked(e.GetVorgabewertNeuesLimit3());
    maxLimit_[0]->setChecked(e.GetVorgabewertMaxLimit1());
    maxLimit_[1]->setChecked(e.GetVorgabewertMaxLimit2());
    maxLimitAufKnopfdruck_->setChecked(e.GetVorgabewertMaxLimit3());
    // vierAugenGeladen_ keeps the rule as loaded; OkButClick compares the fields against it to
    // decide whether to store.
    if (mitDatenfehlermeldung([&] { vierAugenGeladen_ = VierAugenLesen(); })) {
        vierAugen_->setChecked(vierAugenGeladen_.an);
        freigabeSchwelle_->setText(zahlen::alsGeld(vierAugenGeladen_.schwelle));
    } else {
        // What could not be read is not offered for change.
        vierAugen_->setEnabled(false);
        freigabeSchwelle_->setEnabled(false);
    }

    bewertung_[0]->setText(prozentText(e.GetBewertungVerkaufterWE()));
    bewertung_[1]->setText(prozentText(e.GetBewertungNichtVerkaufterWE()));
    bewertung_[2]->setText(prozentText(e.GetBewertungGrundschuld()));
    beleihungswert_[0]->setChecked(e.GetVorgabeBeleihungswert1());
    beleihungswert_[1]->setChecked(e.GetVorgabeBeleihungswert2());
    anrechnung_[0]->setChecked(e.GetVorgabeAnrechnung1());
    anrechnung_[1]->setChecked(e.GetVorgabeAnrechnung2());

    kaufpreisPfandentlassung_->setChecked(e.GetKaufpreisPfandentlassung());
    ausdruck_[0]->setChecked(e.GetVorgabeAusdruck1());
    ausdruck_[1]->setChecked(e.GetVorgabeAusdruck2());
    buchungsbeleg_[0]->setChecked(e.GetBuchungsbeleg1());
    buchungsbeleg_[1]->setChecked(e.GetBuchungsbeleg2());
    grundbuchnummerierung_[0]->setChecked(e.GetGrundbuchnummerierung1());
    grundbuchnummerierung_[1]->setChecked(e.GetGrundbuchnummerierung2());

    // Held in the settings' format until saved; ZeigeFarbe paints each swatch from it.
    farben_ = {e.GetFarbe1(), e.GetFarbe2(), e.GetFarbe3()};
    for (int nr = 0; nr < 3; ++nr)
        ZeigeFarbe(nr);

    // The user field names whose password PasswortAendernClick changes; the password fields always
    // start empty.
    anwender_->setText(LetzterBenutzer());
    passwort_->clear();
    passwortwiederholung_->clear();
}

void TEinstellungenGUI::ZeigeFarbe(int nr)
{
    // `nr` runs from 0 to 2 and picks both the swatch and its colour.
    SetzeHintergrundfarbe(farbfelder_[std::size_t(nr)], farben_[std::size_t(nr)]);
}

void TEinstellungenGUI::GUIzuFachkonzept()
{
    TEinstellungen& e = Einstellungen();
    e.SetName2(name2_->text());
    e.SetSitz(sitz_->text());
    e.SetBankleitzahl(bankleitzahl_->text());
    e.SetBankavalkontonummer(bankavalkontonummer_->text());
    e.SetPfad(pfad_->text());
    e.SetArbeitsordner(arbeitsordner_->text());

    QString gzr;
    for (const QComboBox* box : gewerke_)
        gzr += QString::number(box->currentIndex() + 1);
    e.SetGZR(gzr);

    e.SetVorgabewertNeuesLimit1(neuesLimit_[0]->isChecked());
    e.SetVorgabewertNeuesLimit2(neuesLimit_[1]->isChecked());
    e.SetVorgabewertNeuesLimit3(neuesLimit_[2]->isChecked());
    e.SetVorgabewertMaxLimit1(maxLimit_[0]->isChecked());
    e.SetVorgabewertMaxLimit2(maxLimit_[1]->isChecked());
    e.SetVorgabewertMaxLimit3(maxLimitAufKnopfdruck_->isChecked());

    // A factor that does not read as a number is stored as 0.
    const auto prozent = [](const QLineEdit* feld) { return zahlen::leseZahl(feld->text()).value_or(0); };
    e.SetBewertungVerkaufterWE(prozent(bewertung_[0]));
    e.SetBewertungNichtVerkaufterWE(prozent(bewertung_[1]));
    e.SetBewertungGrundschuld(prozent(bewertung_[2]));
    e.SetVorgabeBeleihungswert1(beleihungswert_[0]->isChecked());
    e.SetVorgabeBeleihungswert2(beleihungswert_[1]->isChecked());
    e.SetVorgabeAnrechnung1(anrechnung_[0]->isChecked());
    e.SetVorgabeAnrechnung2(anrechnung_[1]->isChecked());

    e.SetKaufpreisPfandentlassung(kaufpreisPfandentlassung_->isChecked());
    e.SetVorgabeAusdruck1(ausdruck_[0]->isChecked());
    e.SetVorgabeAusdruck2(ausdruck_[1]->isChecked());
    e.SetBuchungsbeleg1(buchungsbeleg_[0]->isChecked());
    e.SetBuchungsbeleg2(buchungsbeleg_[1]->isChecked());
    e.SetGrundbuchnummerierung1(grundbuchnummerierung_[0]->isChecked());
    e.SetGrundbuchnummerierung2(grundbuchnummerierung_[1]->isChecked());

    e.SetFarbe1(farben_[0]);
    e.SetFarbe2(farben_[1]);
    e.SetFarbe3(farben_[2]);
}

void TEinstellungenGUI::OkButClick()
{
    if (!FelderPruefen(this))
        return;
    // An unreadable threshold counts as 0.
    const TVierAugen vierAugen{vierAugen_->isChecked(), zahlen::leseZahl(freigabeSchwelle_->text()).value_or(0)};
    // Thresholds are compared as cent amounts through geld::cent rather than as raw doubles.
    const bool geaendert = vierAugen.an != vierAugenGeladen_.an
        || geld::cent(vierAugen.schwelle) != geld::cent(vierAugenGeladen_.schwelle);
    // Skipped when the rule could not be read and its fields are disabled; a failed store keeps
    // the dialog open with nothing else saved.
    if (vierAugen_->isEnabled() && geaendert) {
        if (!VierAugenSpeichern(vierAugen))
            return;
        // Becomes the new base, so a later OK without changes does not store it again.
        vierAugenGeladen_ = vierAugen;
    }
    // The four-eyes rule is stored before the other settings are copied and saved.
    GUIzuFachkonzept();
    // A failing write goes on to the program's error handler; the screen stays open.
    Einstellungen().Speichern();
    // The colours may have changed, so the main window takes them over.
    if (THauptfenster* h = Hauptfenster())
        h->AktualisiereFarbeinstellungen();
    accept();
}

void TEinstellungenGUI::OrdnerWaehlen(QLineEdit* feld)
{
    // A relative folder (the template folder after the set-up) lies beside the program.
    const QString bisher = feld->text().isEmpty()
        ? QString()
        : QDir::isAbsolutePath(feld->text()) ? feld->text() : Programmdatei(feld->text());
    const QString ordner = QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner auswählen"), bisher);
    // Cancelling the folder dialog returns an empty string and leaves the field as it was.
    if (!ordner.isEmpty())
        feld->setText(ordner);
}

void TEinstellungenGUI::FarbeAendern(int nr)
{
    // The stored colour is converted for the dialog, and the chosen one back to the stored format.
    const QColor farbe = QColorDialog::getColor(AusWindowsFarbe(farben_[std::size_t(nr)]), this,
                                                QStringLiteral("Farbe auswählen"));
    // Cancelling gives an invalid colour and changes nothing.
    if (!farbe.isValid())
        return;
    farben_[std::size_t(nr)] = AlsWindowsFarbe(farbe);
    ZeigeFarbe(nr);
}

void TEinstellungenGUI::PasswortAendernClick()
{
    // Checked before anything is sent; the focus goes back to the first password field.
    if (passwort_->text() != passwortwiederholung_->text()) {
        meldeFehler(QStringLiteral("Passwörter stimmen nicht überein"));
        passwort_->setFocus();
        return;
    }
    // An empty password is sent only after the warning is confirmed with OK.
    if (passwort_->text().isEmpty()
        && meldungen().zeige({QStringLiteral("Warnung"),
                              QStringLiteral("Soll das leere Passwort in die Datenbank übertragen werden?"),
                              Symbol::Warnung, Ok | Abbrechen, Ok})
            != Ok)
        return;
    // Sends the user name from the field together with the new password; the message reports the
    // result.
    if (PasswortAendern(anwender_->text(), passwort_->text()))
        meldeHinweis(QStringLiteral("Das neue Passwort wurde in der Datenbank eingetragen."));
    else
        meldeFehler(QStringLiteral("Die Passwortänderung konnte nicht ordnungsgemäß durchgeführt werden."));
    // Emptied whatever the result, but not after a mismatch or a declined warning, which return
    // earlier with the fields still filled.
    passwort_->clear();
    passwortwiederholung_->clear();
}
