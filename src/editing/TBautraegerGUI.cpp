/*
 * The developer dialog: eight labelled one-line fields, a remark field capped at 1000 characters,
 * and 13 combo boxes that assign each trade to one of the installments 1 to 7. Zeige stores the ID
 * and either clears the fields for a new developer (-1) or locks and loads an existing one, then
 * runs the window modally. That stored ID later decides whether Speichern inserts or updates, and
 * whether Speichern or Verwerfen releases the lock. The trade assignment travels as a string of 13
 * digit characters, one per trade.
 */
#include "editing/TBautraegerGUI.h"

#include "domain/Datenfehler.h"
#include "domain/Institut.h"
#include "domain/MaBVPlan.h"
#include "platform/core/Meldung.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Mehrzeilenfeld.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper limit in characters for the remark, enforced by the textChanged handler in the
// constructor.
constexpr int bemerkungLaenge = 1000;

}  // namespace

TBautraegerGUI::TBautraegerGUI(QWidget* eltern)
    : TStammdatenfenster(QStringLiteral("Sie beenden Ihre Eingaben ohne diese zu speichern.\n"
                                        "Wollen Sie wirklich abbrechen?"),
                         QStringLiteral("stammdaten"), eltern)
{
    auto* raster = new QGridLayout;
    int zeile = 0;
    // Each call takes the next grid row, so the call order below is the top-to-bottom order of the
    // fields. The label is the field's buddy, so its & mnemonic moves focus into the field.
    const auto feld = [&](const QString& beschriftung, const QString& name, int laenge) {
        QLineEdit* f = Eingabefeld(this, name, laenge);
        auto* label = new QLabel(beschriftung, this);
        label->setBuddy(f);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(f, zeile, 1);
        ++zeile;
        Beobachte(f);
        return f;
    };
    BautraegerEdit = feld(QStringLiteral("&Bauträger / Firma"), QStringLiteral("BautraegerEdit"), 55);
    KurzbezeichnungEdit = feld(QStringLiteral("&Kurzbezeichnung"), QStringLiteral("KurzbezeichnungEdit"), 55);
    StrasseEdit = feld(QStringLiteral("&Straße"), QStringLiteral("StrasseEdit"), 55);
    PLZEdit = feld(QStringLiteral("&PLZ"), QStringLiteral("PLZEdit"), 9);
    OrtEdit = feld(QStringLiteral("&Ort"), QStringLiteral("OrtEdit"), 40);
    TelefonEdit = feld(QStringLiteral("&Telefon"), QStringLiteral("TelefonEdit"), 25);
    FaxEdit = feld(QStringLiteral("&Fax"), QStringLiteral("FaxEdit"), 25);
    EmailEdit = feld(QStringLiteral("&E-Mail"), QStringLiteral("EmailEdit"), 55);

    auto* mail = new QToolButton(this);
    mail->setObjectName(QStringLiteral("EmailKnopf"));
    mail->setText(QStringLiteral("@"));
    mail->setToolTip(QStringLiteral("E-Mail schreiben"));
    // feld has already advanced zeile past the e-mail field, so zeile - 1 is its row: the e-mail
    // field is the eighth field, in row 7, and zeile is 8 at this point.
    raster->addWidget(mail, zeile - 1, 2);
    connect(mail, &QToolButton::clicked, this, [this] { OpenMailTo(EmailEdit->text()); });

    BemerkungEdit = new Mehrzeilenfeld(this);
    BemerkungEdit->setObjectName(QStringLiteral("BemerkungEdit"));
    BemerkungEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BemerkungEdit->setTabChangesFocus(true);
    auto* bemerkung = new QLabel(QStringLiteral("Be&merkung"), this);
    bemerkung->setBuddy(BemerkungEdit);
    raster->addWidget(bemerkung, zeile, 0, Qt::AlignTop);
    // The remark spans columns 1 and 2, so it also runs under the column of the @ button.
    raster->addWidget(BemerkungEdit, zeile, 1, 1, 2);
    // This row takes all extra height when the window grows.
    raster->setRowStretch(zeile, 1);
    // Filling the fields clears the changed flag again afterwards.
    connect(BemerkungEdit, &QPlainTextEdit::textChanged, this, [this] {
        SetzeGeaendert(true);
        const QString text = BemerkungEdit->toPlainText();
        // The size is counted in QChar units, the same unit that left() cuts by.
        if (text.size() > bemerkungLaenge) {
            // A paste beyond the limit keeps the first 1000 characters, as an entry field would.
            QTextCursor cursor = BemerkungEdit->textCursor();
            // setPlainText emits textChanged again; the nested call finds exactly 1000 characters
            // and changes nothing more.
            BemerkungEdit->setPlainText(text.left(bemerkungLaenge));
            cursor.setPosition(bemerkungLaenge);
            BemerkungEdit->setTextCursor(cursor);
        }
    });

    auto* zuordnung = new QGroupBox(QStringLiteral("Standardzuordnung BV"), this);
    auto* liste = new QGridLayout(zuordnung);
    liste->setVerticalSpacing(2);
    liste->addWidget(new QLabel(QStringLiteral("Gewerk"), zuordnung), 0, 0);
    liste->addWidget(new QLabel(QStringLiteral("Rate"), zuordnung), 0, 1);
    // The items are "1" to "7" in order, so a combo's index is always its installment minus 1.
    for (int k = 0; k < 13; ++k) {
        auto* box = new QComboBox(zuordnung);
        box->setObjectName(QStringLiteral("GewerkZuRate%1").arg(k + 1));
        for (int rate = 1; rate <= 7; ++rate)
            box->addItem(QString::number(rate));
        // Trade numbers are 1-based, while k is 0-based.
        auto* label = new QLabel(mabv::gewerkKurzname(k + 1), zuordnung);
        label->setBuddy(box);
        liste->addWidget(label, k + 1, 0);
        liste->addWidget(box, k + 1, 1);
        // activated fires only on a choice by the user, not on setCurrentIndex, so loading the
        // combos does not mark the window as changed.
        connect(box, &QComboBox::activated, this, [this] { SetzeGeaendert(true); });
        GewerkZuRate[std::size_t(k)] = box;
    }

    auto* oben = new QHBoxLayout;
    oben->addLayout(raster, 1);
    oben->addWidget(zuordnung);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addLayout(oben);
    aufbau->addWidget(Knopfleiste());
    resize(640, sizeHint().height());
}

void TBautraegerGUI::Zeige(int id)
{
    // Stored before anything else, because Speichern and Verwerfen read the mode from it.
    id_ = id;
    if (id == -1) {
        setWindowTitle(QStringLiteral("Bauträger - Neuanlage"));
        FelderLeer();
    } else {
        setWindowTitle(QStringLiteral("Bauträger - Verwalten"));
        // On failure no lock is left behind: FachkonzeptZuGUI releases the lock it took itself,
        // and exec is never reached.
        if (!FachkonzeptZuGUI(id))
            return;
    }
    BautraegerEdit->setFocus();
    exec();
}

void TBautraegerGUI::GewerkeZeigen(const QString& gewerkZuRate)
{
    // A digit that is missing or no installment number shows installment 1.
    for (int k = 0; k < 13; ++k) {
        // digitValue returns -1 for a non-digit character. With "35" as input, trade 1 shows index
        // 2 (installment 3), trade 2 shows index 4, and trades 3 to 13 show index 0; a '9' also
        // falls back to index 0.
        const int rate = k < gewerkZuRate.size() ? gewerkZuRate[k].digitValue() : -1;
        GewerkZuRate[std::size_t(k)]->setCurrentIndex(rate >= 1 && rate <= 7 ? rate - 1 : 0);
    }
}

void TBautraegerGUI::FelderLeer()
{
    // A new developer starts from the institution's standard assignment.
    GewerkeZeigen(Institut().StandardGZR());
    for (QLineEdit* f : {BautraegerEdit, KurzbezeichnungEdit, StrasseEdit, PLZEdit, OrtEdit, TelefonEdit, FaxEdit,
                         EmailEdit})
        f->clear();
    BemerkungEdit->zeige(QString());
    // Resets the object so that no values of a developer loaded earlier reach Einfuegen.
    bautraeger_ = TBautraeger();
    SetzeGeaendert(false);
}

bool TBautraegerGUI::FachkonzeptZuGUI(int id)
{
    QString gesperrtVon;
    try {
        // Returns the name of the user who holds the lock, or an empty string when this call got
        // the lock.
        gesperrtVon = TBautraeger::Sperren(id);
    } catch (const DatenbankFehler&) {
        // No lock was taken, so there is nothing to release here.
        MeldeDatenfehler();
        return false;
    }
    if (!gesperrtVon.isEmpty()) {
        meldeFehler(u"Der Datensatz kann nicht exklusiv geöffnet werden.\nEr wird derzeit vom Benutzer "
                    + gesperrtVon + u" benutzt");
        return false;
    }
    // A row that cannot be read must not open empty: "OK" would write the
    // empty fields over it.
    if (!bautraeger_.Einlesen(id)) {
        // Releases the lock taken just above before refusing to open.
        TBautraeger::Entsperren(id);
        return false;
    }
    // The read itself succeeded, but the row no longer exists.
    if (!bautraeger_.Vorhanden) {
        meldeAchtung(QStringLiteral("Der Bauträger ist nicht mehr vorhanden."));
        TBautraeger::Entsperren(id);
        return false;
    }
    BautraegerEdit->setText(bautraeger_.Name1);
    KurzbezeichnungEdit->setText(bautraeger_.Kurzbezeichnung);
    StrasseEdit->setText(bautraeger_.Strasse);
    PLZEdit->setText(bautraeger_.PLZ);
    OrtEdit->setText(bautraeger_.Ort);
    TelefonEdit->setText(bautraeger_.Telefon);
    FaxEdit->setText(bautraeger_.Fax);
    EmailEdit->setText(bautraeger_.Email);
    BemerkungEdit->zeige(bautraeger_.Bemerkung);
    GewerkeZeigen(bautraeger_.GewerkZuRate);
    SetzeGeaendert(false);
    return true;
}

void TBautraegerGUI::GUIzuFachkonzept()
{
    // Concatenates the 13 combo texts in trade order; for example installments 1,1,2,… give a
    // 13-character string that starts "112", which GewerkeZeigen reads back one character per
    // trade.
    QString gzr;
    for (const QComboBox* box : GewerkZuRate)
        gzr += box->currentText();
    bautraeger_.GewerkZuRate = gzr;
    bautraeger_.Name1 = BautraegerEdit->text();
    bautraeger_.Kurzbezeichnung = KurzbezeichnungEdit->text();
    bautraeger_.Strasse = StrasseEdit->text();
    bautraeger_.PLZ = PLZEdit->text();
    bautraeger_.Ort = OrtEdit->text();
    bautraeger_.Telefon = TelefonEdit->text();
    bautraeger_.Fax = FaxEdit->text();
    bautraeger_.Email = EmailEdit->text();
    bautraeger_.Bemerkung = BemerkungEdit->text();
}

bool TBautraegerGUI::Speichern()
{
    // A developer without a name would count everywhere as none chosen;
    // maintenance refuses an emptied name as the new-developer form does.
    if (BautraegerEdit->text().trimmed().isEmpty()) {
        meldeAchtung(QStringLiteral("Bitte Bauträgernamen eingeben!"));
        BautraegerEdit->setFocus();
        return false;
    }
    GUIzuFachkonzept();
    // A new developer holds no lock, so the result of the insert is returned directly.
    if (id_ == -1)
        return bautraeger_.Einfuegen();
    if (!bautraeger_.Aktualisieren(id_))
        return false;  // the window stays open with the input and the lock
    // The lock is released only after a successful update.
    TBautraeger::Entsperren(id_);
    return true;
}

void TBautraegerGUI::Verwerfen()
{
    // Only maintenance of an existing developer took a lock.
    if (id_ != -1)
        TBautraeger::Entsperren(id_);
}
