/*
 * Edits the designations of a project's cost items in a fixed table of maxKostenpositionen
 * single-column rows, seeded from the project screen's item list. Each row's last accepted text is
 * kept in vorher_, so ZeileGeaendert can put a row back when clearing it would drop an item that
 * has bookings. Laden replaces all rows from a file and sets ersetzen_, which makes OK discard
 * every stored item. Speichern writes the rows to a file without touching the project. Only
 * OkButClick changes the project's list: it rebuilds the list from the rows, queues dropped IDs on
 * the project's removal list, and then has the project check the list and rebuild its cost fields.
 */
#include "editing/TKostenpositionsEditorGUI.h"

#include "domain/Bauvorhaben.h"
#include "domain/Einstellungen.h"
#include "domain/Kostenposition.h"
#include "domain/Kostenpositionsliste.h"
#include "editing/TBauvorhabenGUI.h"
#include "platform/core/Meldung.h"
#include "platform/core/Textlaenge.h"
#include "platform/widgets/Fenster.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TKostenpositionsEditorGUI::TKostenpositionsEditorGUI(TBauvorhabenGUI& projekt, QWidget* eltern)
    : QDialog(eltern), projekt_(projekt)
{
    setWindowTitle(QStringLiteral("Festlegung der Kostenpositionen"));
    // The table always has n rows, whatever the project holds: a project with 3 items shows them
    // in rows 0 to 2 and empty rows after them.
    const int n = TBauvorhabenGUI::maxKostenpositionen;
    liste_ = new QTableWidget(n, 1, this);
    liste_->setObjectName(QStringLiteral("Kostenpositionen"));
    liste_->horizontalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    liste_->verticalHeader()->setDefaultSectionSize(20);
    const QList<KPEintrag>& kp = projekt_.getObjektListe();
    for (int i = 0; i < n; ++i) {
        // vorher_ gets exactly one entry per row, so any row the table reports can index it.
        vorher_.append(i < kp.size() ? kp[i].Bezeichnung : QString());
        liste_->setItem(i, 0, new QTableWidgetItem(vorher_[i]));
    }
    liste_->setCurrentCell(0, 0);
    // Connected only after the rows are filled, so the initial setItem calls cannot reach
    // ZeileGeaendert.
    connect(liste_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { ZeileGeaendert(item->row()); });

    laden_ = new QPushButton(QStringLiteral("Laden"), this);
    auto* speichern = new QPushButton(QStringLiteral("Speichern"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    for (QPushButton* k : {laden_, speichern, ok, abbrechen, hilfe})
        k->setAutoDefault(false);
    // Once the project's account has any booking, loading is blocked outright, because a load
    // discards every stored item.
    if (projekt_.GetDasBauvorhaben().DispoBaukonto().AnzahlBuchungen() > 0) {
        laden_->setEnabled(false);
        laden_->setToolTip(QStringLiteral("Bei mindestens einer Kostenposition wurden bereits Buchungen vorgenommen. "
                                          "Die Positionsliste kann daher nicht ersetzt werden."));
    }
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {laden_, speichern})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    for (QPushButton* k : {ok, abbrechen, hilfe})
        knoepfe->addWidget(k);
    auto* aufbau = new QHBoxLayout(this);
    aufbau->addWidget(liste_, 1);
    aufbau->addLayout(knoepfe);
    resize(520, 560);

    connect(laden_, &QPushButton::clicked, this, &TKostenpositionsEditorGUI::LadenButClick);
    connect(speichern, &QPushButton::clicked, this, &TKostenpositionsEditorGUI::SpeichernButClick);
    connect(ok, &QPushButton::clicked, this, &TKostenpositionsEditorGUI::OkButClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("kostenpositionen")); });
}

QStringList TKostenpositionsEditorGUI::Zeilen() const
{
    QStringList zeilen;
    for (int i = 0; i < liste_->rowCount(); ++i)
        zeilen.append(liste_->item(i, 0) ? liste_->item(i, 0)->text() : QString());
    return zeilen;
}

bool TKostenpositionsEditorGUI::HatBuchungen(int zeile) const
{
    const QList<KPEintrag>& kp = projekt_.getObjektListe();
    // After a load, the rows no longer belong to the stored items, so no row counts as booked. A
    // row past the list, or an entry with ID 0, is an item not yet stored and has no bookings.
    if (ersetzen_ || zeile >= kp.size() || kp[zeile].ID == 0)
        return false;
    // A temporary item built from the ID alone, with blank other values, is used only to count its
    // bookings.
    return TKostenposition(kp[zeile].ID, QString(), 0, 0, 0).AnzahlBuchungen() > 0;
}

void TKostenpositionsEditorGUI::ZeileGeaendert(int zeile)
{
    QTableWidgetItem* item = liste_->item(zeile, 0);
    // Only a change from non-blank to blank is checked, so renaming a booked item is allowed. For
    // example, a booked row "Rohbau" that is cleared gets the message and is restored.
    if (item->text().trimmed().isEmpty() && !vorher_[zeile].trimmed().isEmpty() && HatBuchungen(zeile)) {
        meldungen().zeige({QStringLiteral("Achtung"),
                           QStringLiteral("Die gewählte Kostenposition kann nicht gelöscht werden, da bereits "
                                          "Buchungen \nunter dieser Kostenposition stattgefunden haben.\nMöchten Sie "
                                          "die Kostenposition dennoch entfernen, löschen Sie bitte die unter "
                                          "\nDisposition/Bauvorhaben/Umsatzliste zugehörigen Buchungen."),
                           Symbol::Information, Ok, Ok});
        // Without the blocker, restoring the text would raise itemChanged again and re-enter this
        // method.
        const QSignalBlocker stumm(liste_);
        item->setText(vorher_[zeile]);
        return;
    }
    // Accepted text becomes the reference for the row's next check.
    vorher_[zeile] = item->text();
}

bool TKostenpositionsEditorGUI::LadeDatei(const QString& pfad)
{
    // The file is read up to the table's row count; any error text means nothing in the table is
    // changed.
    const Kostenpositionsliste::Gelesen gelesen = Kostenpositionsliste::lies(pfad, TBauvorhabenGUI::maxKostenpositionen);
    if (!gelesen.fehler.isEmpty()) {
        meldeFehler(gelesen.fehler);
        return false;
    }
    // Signals are blocked so that blanking booked rows here is not refused, since a load replaces
    // all items anyway.
    const QSignalBlocker stumm(liste_);
    for (int i = 0; i < liste_->rowCount(); ++i) {
        // value() gives an empty string past the file's lines, so a file of 10 lines clears rows
        // 10 onward.
        vorher_[i] = gelesen.bezeichnungen.value(i);
        liste_->item(i, 0)->setText(vorher_[i]);
    }
    // From now on HatBuchungen reports no bookings, and OK sends every old item to the removal
    // list.
    ersetzen_ = true;
    return true;
}

void TKostenpositionsEditorGUI::LadenButClick()
{
    // The warning is skipped for a project without items, where nothing can be lost.
    if (!projekt_.getObjektListe().isEmpty()) {
        const Knopf antwort = meldungen().zeige(
            {QStringLiteral("Hinweis"),
             QStringLiteral("Mit dem Laden von Kostenpositionen werden die bestehenden \nKostenpositionen gelöscht!\n"
                            "Sie sollen diese Funktion nur bei neuen Bauvorhaben nutzen."),
             Symbol::Information, Ok | Abbrechen, Ok});
        if (antwort != Ok)
            return;
    }
    const QString pfad = QFileDialog::getOpenFileName(this, QStringLiteral("Bitte wählen Sie eine Kostenpositionsliste"),
                                                      Einstellungen().GetArbeitsordner(),
                                                      Kostenpositionsliste::dateifilter);
    // A cancelled file dialog gives an empty path. LadeDatei shows its own error, so its result is
    // not needed here.
    if (!pfad.isEmpty())
        LadeDatei(pfad);
}

bool TKostenpositionsEditorGUI::SpeichereDatei(const QString& pfad)
{
    const QString fehler = Kostenpositionsliste::schreibe(pfad, Zeilen());
    if (!fehler.isEmpty())
        meldeFehler(fehler);
    return fehler.isEmpty();
}

void TKostenpositionsEditorGUI::SpeichernButClick()
{
    QFileDialog dialog(this, QStringLiteral("Bitte geben Sie einen Namen  für die Kostenpositionsliste an"),
                       Einstellungen().GetArbeitsordner(), Kostenpositionsliste::dateifilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the list's extension.
    dialog.setDefaultSuffix(Kostenpositionsliste::endung);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SpeichereDatei(dialog.selectedFiles().first());
}

void TKostenpositionsEditorGUI::OkButClick()
{
    const QStringList zeilen = Zeilen();
    for (int i = 0; i < zeilen.size(); ++i)
        if (textlaenge::zeichen(zeilen[i]) > bezeichnungLaenge) {
            liste_->setCurrentCell(i, 0);
            meldeAchtung(QStringLiteral("Die Bezeichnung in Zeile %1 ist länger als %2 Zeichen.")
                             .arg(i + 1)
                             .arg(bezeichnungLaenge));
            return;
        }
    QList<KPEintrag>& kp = projekt_.getObjektListe();
    QList<int>& muell = projekt_.GetKPMuellListe();
    // The work is done on a copy, so the project's list is replaced only once the new one is
    // complete.
    QList<KPEintrag> alt = kp;
    if (ersetzen_) {
        // When replacing, every stored item goes to the removal list and alt is emptied, so every
        // non-blank row becomes a new item.
        for (const KPEintrag& e : alt)
            if (e.ID != 0)
                muell.append(e.ID);
        alt.clear();
    }
    // A cleared row takes its item away; an item with bookings cannot be
    // cleared. New rows after the last item become new items.
    QList<KPEintrag> neu;
    // With 3 old items and rows "A", "", "C", "D": item 0 is renamed "A", item 1 is dropped and
    // its ID queued, item 2 is renamed "C", and row 3 becomes a new entry with ID 0. The three
    // results close up, leaving no gap.
    for (int i = 0; i < zeilen.size(); ++i) {
        const bool leer = zeilen[i].trimmed().isEmpty();
        if (i < alt.size()) {
            if (leer) {
                if (alt[i].ID != 0)
                    muell.append(alt[i].ID);
                continue;
            }
            // Copying the old entry keeps its ID and other fields; only the designation changes.
            KPEintrag e = alt[i];
            e.Bezeichnung = zeilen[i];
            neu.append(e);
        } else if (!leer) {
            neu.append({0, zeilen[i], 0, 0});
        }
    }
    kp = neu;
    // The project checks the new list and rebuilds its cost fields before the dialog closes with
    // accept.
    projekt_.CheckKPObjektListe();
    projekt_.KostenfelderAufbauen();
    accept();
}
