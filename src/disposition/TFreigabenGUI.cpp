/*
 * Shows the open release requests from OffeneFreigaben in one table and the bookings of the chosen
 * request in a second. Laden replaces freigaben_ and rebuilds the request table, and a change of
 * the current row there refreshes the bookings through ZeigeBuchungen, which finds the request
 * with Gewaehlt. The two click handlers copy the chosen request before deciding, because
 * NachEntscheidung calls Laden, which replaces freigaben_ and with it the object that Gewaehlt
 * pointed to. After every decision the list is read again, and after a release that is not a limit
 * increase the main window's lists and status bar are refreshed too.
 */
#include "disposition/TFreigabenGUI.h"

#include "domain/Anwender.h"
#include "domain/Bauvorhaben.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "shell/Hauptfenster.h"
#include "shell/Lesemodus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Both tables come from here: read-only, whole-row single selection, one column per header text,
// no row header, last column stretched.
QTableWidget* liste(QWidget* eltern, const QString& name, const QStringList& koepfe)
{
    auto* t = new QTableWidget(0, int(koepfe.size()), eltern);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(koepfe);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Each call makes a new item; setItem replaces any item already in that cell. With rechts set the
// text is aligned right, as the money columns are.
void setzeZelle(QTableWidget* t, int zeile, int spalte, const QString& text, bool rechts = false)
{
    auto* zelle = new QTableWidgetItem(text);
    if (rechts)
        zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(zeile, spalte, zelle);
}

}  // namespace

TFreigabenGUI::TFreigabenGUI(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TFreigabenGUI"));
    setWindowTitle(QStringLiteral("Freigaben"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());

    antraege_ = liste(this, QStringLiteral("Antraege"),
                      {QStringLiteral("Bauvorhaben"), QStringLiteral("Antrag"), QStringLiteral("Antragsteller"),
                       QStringLiteral("Datum"), QStringLiteral("bisheriges Limit"), QStringLiteral("neues Limit"),
                       QStringLiteral("Bemerkung")});
    buchungen_ = liste(this, QStringLiteral("Buchungen"),
                       {QStringLiteral("Datum"), QStringLiteral("Kostenbezeichnung"), QStringLiteral("Betrag"),
                        QStringLiteral("neues Limit")});
    // Laden blocks this signal while it rebuilds the rows and then calls ZeigeBuchungen once
    // itself.
    connect(antraege_, &QTableWidget::currentCellChanged, this, &TFreigabenGUI::ZeigeBuchungen);

    grund_ = new QLineEdit(this);
    grund_->setObjectName(QStringLiteral("Grund"));
    grund_->setMaxLength(255);
    freigeben_ = new QPushButton(QStringLiteral("Freigeben"), this);
    ablehnen_ = new QPushButton(QStringLiteral("Ablehnen"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // None of the buttons becomes the default, so Return in the reason field neither releases,
    // rejects nor closes.
    for (QPushButton* k : {freigeben_, ablehnen_, hilfe, schliessen})
        k->setAutoDefault(false);
    connect(freigeben_, &QPushButton::clicked, this, &TFreigabenGUI::FreigebenClick);
    connect(ablehnen_, &QPushButton::clicked, this, &TFreigabenGUI::AblehnenClick);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("freigaben")); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto* entscheidung = new QHBoxLayout;
    entscheidung->addWidget(freigeben_);
    entscheidung->addSpacing(24);
    entscheidung->addWidget(new QLabel(QStringLiteral("Grund der Ablehnung:"), this));
    entscheidung->addWidget(grund_, 1);
    entscheidung->addWidget(ablehnen_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(new QLabel(QStringLiteral("Offene Anträge"), this));
    aufbau->addWidget(antraege_, 3);
    aufbau->addWidget(new QLabel(QStringLiteral("Buchungen des Antrags"), this));
    aufbau->addWidget(buchungen_, 2);
    aufbau->addLayout(entscheidung);
    aufbau->addLayout(knoepfe);
    // The size follows the screen scale; at 150 percent the dialog opens at 1350 by 840.
    resize(900 * ScreenScalePercent() / 100, 560 * ScreenScalePercent() / 100);

    // Only a user who may decide gets the two buttons; the domain checks again.
    const bool entscheidet = AktuelleRolle() == Rolle::Kreditentscheidung;
    for (QWidget* w : std::initializer_list<QWidget*>{freigeben_, ablehnen_, grund_})
        w->setEnabled(entscheidet);
    Lesemodus(this, {freigeben_, ablehnen_});
}

void TFreigabenGUI::Zeige()
{
    // The list is read before the modal loop starts; exec returns only when the dialog closes.
    Laden();
    exec();
}

void TFreigabenGUI::Laden()
{
    // The ID is taken before freigaben_ is replaced, while Gewaehlt still points into the old
    // list; 0 means nothing was chosen.
    const int vorher = Gewaehlt() ? Gewaehlt()->ID : 0;
    std::vector<TFreigabe> neu;
    // When reading fails, the old list and the table stay exactly as they were.
    if (!mitDatenfehlermeldung([&] { neu = OffeneFreigaben(); }))
        return;
    freigaben_ = std::move(neu);
    // The blocker stops setRowCount and setCurrentCell from filling the bookings while the rows
    // are only partly set.
    QSignalBlocker sperre(antraege_);
    // Clearing first removes every item of the earlier list, so no old cell remains in the new
    // rows.
    antraege_->setRowCount(0);
    antraege_->setRowCount(int(freigaben_.size()));
    // The first row is the fallback: if the request with the remembered ID, say 17, was decided
    // elsewhere and is gone, row 0 becomes current.
    int auswahl = 0;
    for (int z = 0; z < int(freigaben_.size()); ++z) {
        const TFreigabe& f = freigaben_[std::size_t(z)];
        const bool limit = f.Art == Freigabeart::Limit;
        // Limit requests show the project and both limits; project requests show only the project;
        // any other kind leaves those cells empty.
        const bool projekt = limit || f.Art == Freigabeart::Bauvorhaben;
        setzeZelle(antraege_, z, 0, projekt ? f.Bezeichnung : QString());
        setzeZelle(antraege_, z, 1, f.Beschreibung());
        setzeZelle(antraege_, z, 2, f.Antragsteller);
        setzeZelle(antraege_, z, 3, f.Antragszeit);
        setzeZelle(antraege_, z, 4, limit ? zahlen::alsGeld(f.AltesLimit) : QString(), true);
        setzeZelle(antraege_, z, 5, limit ? zahlen::alsGeld(f.NeuesLimit) : QString(), true);
        setzeZelle(antraege_, z, 6, f.Bemerkung);
        if (f.ID == vorher)
            auswahl = z;
    }
    antraege_->resizeColumnsToContents();
    // On an empty list no row is current, so Gewaehlt returns null and the bookings table stays
    // empty.
    if (!freigaben_.empty())
        antraege_->setCurrentCell(auswahl, 0);
    ZeigeBuchungen();
}

const TFreigabe* TFreigabenGUI::Gewaehlt() const
{
    // currentRow is -1 when no row is current; the upper bound also guards against a row without a
    // matching request. The pointer holds only until the next Laden.
    const int z = antraege_->currentRow();
    return z >= 0 && z < int(freigaben_.size()) ? &freigaben_[std::size_t(z)] : nullptr;
}

void TFreigabenGUI::ZeigeBuchungen()
{
    // The table is emptied first, so with nothing chosen it shows no bookings.
    buchungen_->setRowCount(0);
    const TFreigabe* f = Gewaehlt();
    if (!f)
        return;
    buchungen_->setRowCount(int(f->Buchungen.size()));
    int z = 0;
    for (const TSollumsatz& b : f->Buchungen) {
        setzeZelle(buchungen_, z, 0, b.GetDatum());
        setzeZelle(buchungen_, z, 1, b.GetBezeichnung());
        setzeZelle(buchungen_, z, 2, zahlen::alsGeld(b.GetBetrag()), true);
        setzeZelle(buchungen_, z, 3, zahlen::alsGeld(b.GetLim()), true);
        ++z;
    }
    buchungen_->resizeColumnsToContents();
}

void TFreigabenGUI::FreigebenClick()
{
    const TFreigabe* gewaehlt = Gewaehlt();
    if (!gewaehlt)
        return;
    // A copy, because NachEntscheidung reloads freigaben_ and the pointer would no longer be
    // valid.
    const TFreigabe antrag = *gewaehlt;
    // A project deleted by this release must not stay the current one.
    const bool aktuellesProjekt = antrag.Art == Freigabeart::Bauvorhaben && Parzo().IstBauvorhabenGewaehlt()
        && Parzo().GetBauvorhaben().ID == antrag.DatensatzID;
    // The project is taken out of Parzo before the release and handed back only when the release
    // fails, so after a successful deletion it is no longer the current project.
    std::unique_ptr<TBauvorhaben> geloest;
    if (aktuellesProjekt)
        geloest = Parzo().LoeseBauvorhaben();
    const bool ok = Freigeben(antrag.ID);
    if (!ok && geloest)
        Parzo().SetzeBauvorhaben(std::move(geloest));
    // A limit increase gets its own message with the new limit and the project; every other
    // released request is reported as released and carried out.
    if (ok && antrag.Art == Freigabeart::Limit)
        meldeHinweis(u"Die Limiterhöhung auf " + zahlen::alsGeld(antrag.NeuesLimit) + u" EUR für „"
                     + antrag.Bezeichnung + u"“ ist freigegeben.");
    else if (ok)
        meldeHinweis(u"Die " + antrag.Beschreibung() + u" ist freigegeben und ausgeführt.");
    // A failed release passes false, so only the list is reloaded.
    NachEntscheidung(antrag, ok);
}

void TFreigabenGUI::AblehnenClick()
{
    const TFreigabe* gewaehlt = Gewaehlt();
    if (!gewaehlt)
        return;
    const TFreigabe antrag = *gewaehlt;
    // After a successful rejection the reason is cleared for the next request; on failure the text
    // stays and focus returns so it can be corrected.
    if (Ablehnen(antrag.ID, grund_->text()))
        grund_->clear();
    else
        grund_->setFocus();
    // A rejection deletes nothing, so false is passed and the main window is left alone.
    NachEntscheidung(antrag, false);
}

void TFreigabenGUI::NachEntscheidung(const TFreigabe& antrag, bool freigegeben)
{
    // The list is reloaded on every outcome, even a failure, so requests decided elsewhere drop
    // out.
    Laden();
    THauptfenster* h = Hauptfenster();
    // Without a main window, without a release, or for a limit increase nothing else changes;
    // otherwise its lists and status bar are refreshed.
    if (!h || !freigegeben || antrag.Art == Freigabeart::Limit)
        return;
    h->BTAktualisieren();
    h->BVAktualisieren(true);
    h->StatusleisteAktualisieren();
}
