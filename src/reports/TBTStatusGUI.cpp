#include "reports/TBTStatusGUI.h"

#include "documents/TSeitenAnsichtGUI.h"
#include "domain/Analyse.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "domain/Parzo.h"
#include "platform/core/Datum.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/richtext/PdfAusgabe.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/widgets/Fenster.h"
#include "reports/BTStatusBericht.h"
#include "shell/Hauptfenster.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const Seitenformat seite = Seitenformat::a4(20);

void VorlageFehlt()
{
    meldeAchtung(QStringLiteral("Das Formular konnte nicht gefunden werden!"), QStringLiteral("Achtung!"));
}

// Closes the wait window however the work ends.
struct Warteanzeige {
    explicit Warteanzeige(int anfang) { fortschritt().zeige(anfang); }
    ~Warteanzeige() { fortschritt().schliesse(); }
    Warteanzeige(const Warteanzeige&) = delete;
    Warteanzeige& operator=(const Warteanzeige&) = delete;
};

}  // namespace

TBTStatusGUI::TBTStatusGUI(QWidget* eltern) : QDialog(eltern), betrachter_(new RtfEditor(this))
{
    setWindowTitle(QStringLiteral("Bauträgerstatus"));
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    betrachter_->setObjectName(QStringLiteral("Betrachter"));
    betrachter_->setUndoRedoEnabled(false);
    betrachter_->setzeDruckbild(true);
    betrachter_->setzeSeite(seite);
    betrachter_->setzeSeitenansicht(true);

    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    druckansicht_ = new QPushButton(QStringLiteral("Druckansicht"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* zurueck = new QPushButton(QStringLiteral("zurück"), this);
    for (QPushButton* k : {hilfe, druckansicht_, pdf})
        k->setAutoDefault(false);
    // Enter closes the report, as Escape does.
    zurueck->setDefault(true);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(hilfe);
    leiste->addStretch();
    leiste->addWidget(druckansicht_);
    leiste->addWidget(pdf);
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(betrachter_, 1);
    aufbau->addLayout(leiste);
    resize(1000, 800);

    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("bautraegerstatus")); });
    connect(druckansicht_, &QPushButton::clicked, this, &TBTStatusGUI::DruckansichtButClick);
    connect(pdf, &QPushButton::clicked, this, &TBTStatusGUI::PdfButClick);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
}

void TBTStatusGUI::Zeige()
{
    if (!btstatus::VorlagenDa(Einstellungen().GetVorlagenordner())) {
        VorlageFehlt();
        return;
    }
    const THauptfenster* h = Hauptfenster();
    TBTStatusAusgabe status;
    bool gelesen = false;
    bool gebaut = false;
    {
        // One wait window from 0 to 100: the figures fill its first half,
        // the document its second.
        Warteanzeige warten(0);
        try {
            Fortschrittsabschnitt rechnen(0, 50);
            status = TAnalyse().BTStatusBerechnen(h && h->ZeigtAbgeschlosseneBauvorhaben());
            gelesen = true;
        } catch (const DatenbankFehler&) {
        }
        if (gelesen && !status.empty()) {
            Fortschrittsabschnitt bauen(50, 100);
            gebaut = SeitenErzeugen(status, Parzo().GetBautraeger().Bemerkung);
        }
    }
    if (!gelesen) {
        MeldeDatenfehler();
        return;
    }
    if (status.empty()) {
        meldungen().zeige({QStringLiteral("Achtung"),
                           QStringLiteral("Zu dem gewählten Bauträger existiert noch kein Bauvorhaben!"),
                           Symbol::Fehler});
        return;
    }
    if (gebaut)
        exec();
}

bool TBTStatusGUI::SeitenErzeugen(const TBTStatusAusgabe& status, const QString& bemerkung)
{
    const QString ordner = Einstellungen().GetVorlagenordner();
    if (!btstatus::VorlagenDa(ordner)) {
        VorlageFehlt();
        return false;
    }
    Warteanzeige warten(1);
    // Title, block with units, block without, totals.
    RtfDokument vorlagen[4];
    const QStringList dateien = btstatus::Vorlagen();
    for (int i = 0; i < 4; ++i) {
        QString fehler;
        if (!vorlagen[i].ladeDatei(QDir(ordner).filePath(dateien[i]), &fehler)) {
            meldeFehler(fehler);
            return false;
        }
    }
    // Nobody undoes in the report; keeping the steps would cost per block.
    RtfDokument bericht;
    bericht.dokument()->setUndoRedoEnabled(false);
    bericht.uebernehme(vorlagen[0]);
    bericht.ersetzeAlle({{u"$BT"_qs, status.front().Bautraeger}, {u"$D"_qs, datum::heute()}});

    // Each block is filled where it is appended, from its start on: the
    // same words in the same text as in a work document of its own, without
    // copying the block twice. The blocks go in as one edit: after each edit
    // that brings tables QTextDocument looks through the whole document for
    // its tables again, which for 300 blocks cost more than all the rest.
    const RtfBaustein mitEinheiten(vorlagen[1]);
    const RtfBaustein ohneEinheiten(vorlagen[2]);
    QTextCursor eineAenderung(bericht.dokument());
    eineAenderung.beginEditBlock();
    bool neueSeite = false;
    const qsizetype n = qsizetype(status.size());
    for (qsizetype k = 1; k <= n; ++k) {
        fortschritt().zeige(int(zahlen::rundeHalbGerade(double(k) / double(n) * 100)));
        const TBTStatus& s = status[k - 1];
        bericht.anhaengenZumFuellen(btstatus::HatEinheiten(s) ? mitEinheiten : ohneEinheiten, neueSeite);
        btstatus::BlockFuellen(bericht, s);
        // The title and nine blocks fill the first page, ten blocks each further one.
        neueSeite = k % 10 == 9;
    }
    bericht.anhaengenZumFuellen(RtfBaustein(vorlagen[3]), neueSeite);
    btstatus::SummenFuellen(bericht, status, bemerkung);
    eineAenderung.endEditBlock();

    // Laid out once, when the viewer shows it.
    bericht.setzeSeite(seite);
    betrachter_->uebernimmDokument(bericht);
    betrachter_->moveCursor(QTextCursor::Start);
    return true;
}

const QTextDocument& TBTStatusGUI::Dokument() const
{
    return *betrachter_->rtfDokument().dokument();
}

std::optional<QString> TBTStatusGUI::SpeichereAlsPdf(const QString& pfad) const
{
    QString fehler;
    if (!pdfausgabe::schreibe(Dokument(), seite, pfad, {}, &fehler))
        return fehler;
    return std::nullopt;
}

void TBTStatusGUI::DruckansichtButClick()
{
    TSeitenAnsichtGUI vorschau(this);
    vorschau.SetFormular(TSeitenAnsichtGUI::Bautraegerstatus);
    vorschau.zeige(Dokument(), seite, QStringLiteral("Status Bauträger"));
    vorschau.exec();
}

void TBTStatusGUI::PdfButClick()
{
    const QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"),
                                                      QStringLiteral("Bautraegerstatus.pdf"),
                                                      QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty())
        return;
    if (const auto fehler = SpeichereAlsPdf(pfad.endsWith(u".pdf", Qt::CaseInsensitive) ? pfad : pfad + u".pdf"))
        meldeFehler(*fehler);
}
