/*
 * Builds the buyers' land register list from the template in the settings' template folder and
 * shows it in a read-only viewer. Erstellen checks that the template exists and reads the list
 * from the analysis. Under a progress window it then fills one Vorlagenseiten copy per unit, and
 * hands the viewer a print image plus a writer that fills a whole document when asked. Platzhalter
 * pairs each placeholder with a field index of the unit's sheet, and Woerter turns one unit into
 * its replacements. The preview reads the viewer's document, so Erstellen must have run before it.
 */
#include "landregister/TGrundbuchListeGUI.h"

#include "documents/TSeitenAnsichtGUI.h"
#include "domain/Analyse.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/core/Fortschritt.h"
#include "platform/core/Meldung.h"
#include "platform/core/Zahlen.h"
#include "platform/richtext/Druck.h"
#include "platform/richtext/RtfEditor.h"
#include "platform/richtext/Vorlagenseiten.h"
#include "platform/widgets/Fenster.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString vorlagenname = QStringLiteral("ListeGrund.dat");

// Margins of 20 mm on every side.
Seitenformat druckseite()
{
    return Seitenformat::a4(20);
}

// Closes the progress window however the work ends.
class Fortschrittsanzeige {
public:
    // The constructor opens the progress at 0. The destructor closes it on every exit from the
    // enclosing block, including the early return after a template load error.
    Fortschrittsanzeige() { fortschritt().zeige(0); }
    ~Fortschrittsanzeige() { fortschritt().schliesse(); }
    Fortschrittsanzeige(const Fortschrittsanzeige&) = delete;
    Fortschrittsanzeige& operator=(const Fortschrittsanzeige&) = delete;
};

}  // namespace

TGrundbuchListeGUI::TGrundbuchListeGUI(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Erwerbergrundbücher"));
    anzeige_ = new RtfEditor(this);
    anzeige_->setObjectName(QStringLiteral("Liste"));
    anzeige_->setzeDruckbild(true);
    anzeige_->setzeSeitenansicht(true);

    druckansicht_ = new QPushButton(QStringLiteral("Druckansicht"), this);
    auto* zurueck = new QPushButton(QStringLiteral("Zurück"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    // No button is an auto default, so Enter in the viewer presses none of them.
    for (QPushButton* k : {druckansicht_, zurueck, hilfe})
        k->setAutoDefault(false);
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(hilfe);
    leiste->addStretch();
    leiste->addWidget(druckansicht_);
    leiste->addWidget(zurueck);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(anzeige_, 1);
    aufbau->addLayout(leiste);
    resize(900, 900);

    // The preview needs no printer: it also saves the list as PDF.
    connect(druckansicht_, &QPushButton::clicked, this, &TGrundbuchListeGUI::DruckansichtClick);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { HilfeOeffnen(QStringLiteral("grundbuchliste")); });
}

TGrundbuchListeGUI::~TGrundbuchListeGUI() = default;

void TGrundbuchListeGUI::Zeige()
{
    if (!Erstellen())
        return;
    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    exec();
}

const std::vector<std::pair<QString, int>>& TGrundbuchListeGUI::Platzhalter()
{
    // Built once, on the first call; the function-local static serves every later call.
    static const std::vector<std::pair<QString, int>> liste = [] {
        std::vector<std::pair<QString, int>> l = {
            {u"$BT"_qs, 1},  {u"$BV"_qs, 2},  {u"$OB"_qs, 3},  {u"$OS"_qs, 0},  {u"$EW"_qs, 4},  {u"$ES"_qs, 5},
            {u"$EO"_qs, 6},  {u"$UN"_qs, 7},  {u"$UD"_qs, 8},  {u"$UO"_qs, 9},  {u"$UA"_qs, 10}, {u"$GV"_qs, 11},
            {u"$GB"_qs, 12}, {u"$GL"_qs, 13}, {u"$GG"_qs, 14}, {u"$GF"_qs, 15}, {u"$GU"_qs, 16}};
        // $R1N to $R6B take fields 18 to 29. For k = 3, $R3N gets 16 + 6 = 22 and $R3B gets 23.
        for (int k = 1; k <= 6; ++k) {
            l.emplace_back(QStringLiteral("$R%1N").arg(k), 16 + 2 * k);
            l.emplace_back(QStringLiteral("$R%1B").arg(k), 17 + 2 * k);
        }
        // $V1D to $V4N take fields 34 to 45, three per k. For k = 2, $V2D gets 37, $V2B gets 38
        // and $V2N gets 39.
        for (int k = 1; k <= 4; ++k) {
            l.emplace_back(QStringLiteral("$V%1D").arg(k), 31 + 3 * k);
            l.emplace_back(QStringLiteral("$V%1B").arg(k), 32 + 3 * k);
            l.emplace_back(QStringLiteral("$V%1N").arg(k), 33 + 3 * k);
        }
        // Appended last, so $PE is replaced after all the others even though its field, 17, sits
        // next to the fixed block.
        l.emplace_back(u"$PE"_qs, 17);
        return l;
    }();
    return liste;
}

RtfDokument::Ersetzungen TGrundbuchListeGUI::Woerter(const TErwerberGrundbuch& einheit)
{
    RtfDokument::Ersetzungen woerter;
    for (const auto& [platzhalter, feld] : Platzhalter())
        woerter.append({platzhalter, einheit[std::size_t(feld)]});
    return woerter;
}

// The viewer shows every unit's copy as a row of its own, laid out as it
// comes into sight; the document itself, for print and PDF, is built when
// first asked for, each copy filled where it is appended.
bool TGrundbuchListeGUI::Erstellen()
{
    const QString pfad = QDir(Einstellungen().GetVorlagenordner()).filePath(vorlagenname);
    // An empty template folder in the settings counts as no template, just like a path that is
    // missing or is not a file.
    if (Einstellungen().GetVorlagenordner().isEmpty() || !QFileInfo(pfad).isFile()) {
        meldeAchtung(QStringLiteral("Das Formular konnte nicht gefunden werden!"), QStringLiteral("Achtung!"));
        return false;
    }
    TGrundbuchliste liste;
    try {
        liste = TAnalyse().GrundbuchlisteBerechnen();
    } catch (const DatenbankFehler&) {
        MeldeDatenfehler();
        return false;
    }
    std::shared_ptr<Vorlagenseiten> seiten;
    std::unique_ptr<QTextDocument> druckbild;
    {
        Fortschrittsanzeige anzeige;
        RtfDokument vorlage;
        if (QString fehler; !vorlage.ladeDatei(pfad, &fehler)) {
            meldeFehler(fehler);
            return false;
        }
        seiten = std::make_shared<Vorlagenseiten>(vorlage);
        // For n = 4 units the progress shows 0, 25, 50 and 75, each before a unit is added. With
        // no units the loop body never runs, so nothing is divided by zero.
        const std::size_t n = liste.size();
        for (std::size_t i = 0; i < n; ++i) {
            fortschritt().zeige(int(zahlen::rundeHalbGerade(100.0 * double(i) / double(n))));
            seiten->fuegeHinzu(Woerter(liste[i]));
        }
        druckbild = seiten->druckbild();
    }
    // The progress window has already closed at the end of the block above. The lambda holds the
    // shared pages, so they outlive Erstellen and the viewer can fill a document from them later.
    anzeige_->zeigeDruckbild(std::move(druckbild), seiten->seite(),
                             [seiten](RtfDokument& dokument) { seiten->schreibeIn(dokument); });
    return true;
}

bool TGrundbuchListeGUI::DruckansichtClick()
{
    const QTextDocument& dokument = *anzeige_->rtfDokument().dokument();
    // Counts pages at the same A4 format with 20 mm margins that the preview then uses.
    if (druck::seitenzahl(dokument, druckseite()) < 1)
        return false;
    TSeitenAnsichtGUI vorschau(this);
    vorschau.SetFormular(TSeitenAnsichtGUI::Grundbuchliste);
    vorschau.zeige(dokument, druckseite(), windowTitle());
    vorschau.exec();
    return true;
}
