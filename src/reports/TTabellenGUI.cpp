/*
 * Analysis window with eight tabs: seven sheets, each loaded lazily from a built-in template, and
 * one chart. Zeige maps a mode to a tab, creates a fresh TAnalyse and fills that tab. Other tabs
 * are filled on their first visit through KartenreiterChange. gefuellt_ records success, so a tab
 * that failed with a database error is tried again on the next visit. Menu actions and the
 * highlight button act on the current tab, sending the chart tab to the DiagrammAnsicht and the
 * others to their sheet. Closing drops the analysis, so later tab switches only load templates.
 */
#include "reports/TTabellenGUI.h"

#include "domain/Analyse.h"
#include "domain/Datenfehler.h"
#include "domain/Einstellungen.h"
#include "platform/chart/DiagrammAnsicht.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/sheet/Blattvorlage.h"
#include "platform/sheet/Raster.h"
#include "platform/sheet/TabellenAnsicht.h"
#include "platform/sheet/TabellenDruck.h"
#include "platform/sheet/XlsxLeser.h"
#include "platform/sheet/XlsxSchreiber.h"
#include "platform/widgets/Eingabepruefung.h"
#include "platform/widgets/Fenster.h"
#include "reports/Analyseseite.h"
#include "shell/Drucker.h"
#include "shell/Druckerauswahl.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per tab: its label, the heading shown above its content, and the base name of its sheet
// template.
struct Reiterangaben {
    const char16_t* reiter;
    const char16_t* ueberschrift;
    const char16_t* vorlage;  // empty for the chart
};

// The entries follow the tab order, so angaben[r] describes tab r as ErzeugeSeiten builds it.
constexpr Reiterangaben angaben[TTabellenGUI::anzahlReiter] = {
    {u"Zahlungsstände (numerisch)", u"Zahlungsstände (numerisch)", u"zahlungsuebersicht"},
    {u"Zahlungsstände (grafisch)", u"Zahlungsstände (grafisch)", u""},
    {u"Kreditbedarfsrechnung (Simulation)", u"Kreditbedarfsrechnung", u"kreditbedarf"},
    {u"Kreditbedarfsrechnung nach Rohbau", u"Maximale Kreditlinie nach Eingang der Rohbauraten",
     u"kredit_nach_rohbau"},
    {u"Ergebnisrechnung / Break-Even Analyse", u"Ergebnisrechnung / Break-Even-Analyse", u"ergebnisrechnung"},
    {u"Grundschulden (Bewertung)", u"Gesamtgrundschuld(en)", u"grundschulden"},
    {u"Beleihungswertermittlung", u"Beleihungswertermittlung", u"beleihungswert"},
    {u"Mindestverkauf/Vermietung", u"Mindestverkauf / Vermietung", u"mindestverkauf"},
};

// The tab that a mode of Zeige opens: 1 the payment overview, 8 the chart.
int ReiterZuModus(int modus)
{
    // Modes 2 to 7 open the tab of the same index. For example, mode 3 opens the credit line after
    // the shell construction. Every other mode, such as 0 or 9, opens the payment overview.
    if (modus == 8)
        return TTabellenGUI::Grafik;
    if (modus >= 2 && modus <= 7)
        return modus;
    return TTabellenGUI::Zahlungen;
}

QColor Hintergrund()
{
    return AusWindowsFarbe(Einstellungen().GetFarbe2());
}

const Farbe rot{244, 0, 0};
// The grey of the two input cells of the minimum sales sheet; Hervorheben compares fills against
// it.
const Farbe hellgrau{227, 227, 227};

}  // namespace

TTabellenGUI::TTabellenGUI(QWidget* eltern) : QDialog(eltern)
{
    Q_INIT_RESOURCE(reports);  // a static library's resources are not registered by themselves
    setWindowTitle(QStringLiteral("Analysen und Berechnungen"));
    reiter_ = new QTabWidget(this);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(4, 4, 4, 4);
    aufbau->addWidget(reiter_);
    // The menu bar is set on the layout, so the layout must exist before this call.
    ErzeugeMenue();
    ErzeugeSeiten();
    ErzeugeSteuerungen();

    SetzeHintergrundfarbe(this, Einstellungen().GetFarbe2());
    // diagramm_ exists only after ErzeugeSeiten; the chart tab has no sheet, so its entry in
    // blaetter_ is skipped.
    diagramm_->setzeHintergrund(Hintergrund(), Hintergrund());
    for (TabellenAnsicht* blatt : blaetter_)
        if (blatt)
            blatt->setzeHintergrund(Hintergrund());

    // Connected after the tabs exist, so the currentChanged that QTabWidget emits when its first
    // tab is added is not handled.
    connect(reiter_, &QTabWidget::currentChanged, this, &TTabellenGUI::KartenreiterChange);
    resize(1240, 760);
}

TTabellenGUI::~TTabellenGUI() = default;

Tabelle& TTabellenGUI::Inhalt(int reiter) const
{
    // Goes through Blatt, so the template is loaded first. Callers keep the chart tab out, since
    // it has no sheet.
    return Blatt(reiter)->tabelle();
}

TabellenAnsicht* TTabellenGUI::Blatt(int reiter) const
{
    LadeVorlage(reiter);
    return blaetter_[reiter];
}

// A sheet gets its template when it is first needed: opening the window
// shows one tab, and reading the other six templates would cost as much as
// filling it.
void TTabellenGUI::LadeVorlage(int reiter) const
{
    // The chart tab has no sheet. The flag ensures that each sheet reads its template once per
    // window.
    TabellenAnsicht* blatt = blaetter_[reiter];
    if (!blatt || vorlageGeladen_[reiter])
        return;
    vorlageGeladen_[reiter] = true;
    // For example, tab Kreditbedarf reads ":/reports/kreditbedarf.blatt".
    const QString pfad = u":/reports/" + QString::fromUtf16(angaben[reiter].vorlage) + u".blatt";
    if (const auto fehler = Blattvorlage::lade(pfad, blatt->tabelle()))
        qFatal("%s", qPrintable(*fehler));  // the templates are built into the program
    Tabelle& t = blatt->tabelle();
    // The payment overview keeps the template's zoom; every other sheet is scaled to the screen.
    if (reiter != Zahlungen)
        t.setzeZoom(ScreenScalePercent());
    // The title cell of this sheet gets today's date appended.
    if (reiter == NachRohbau)
        t.setzeText(1, 2, t.text(1, 2) + u' ' + datum::heute());
    // Sized after the zoom is set, since the raster depends on it.
    PasseGroesseAn(reiter);
}

void TTabellenGUI::ErzeugeMenue()
{
    auto* leiste = new QMenuBar(this);
    layout()->setMenuBar(leiste);
    QMenu* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("&Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                     &TTabellenGUI::AktuelleTabelleLaden);
    datei->addAction(QStringLiteral("Speichern &als"), this, &TTabellenGUI::AktuelleTabelleSpeichern);
    datei->addAction(QStringLiteral("Als PDF speichern…"), this, &TTabellenGUI::AktuelleTabelleAlsPdf);
    drucken_ = datei->addAction(QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                                &TTabellenGUI::AktuelleTabelleDrucken);
    // Printing is offered only when a printer is found as the window is built.
    drucken_->setEnabled(DruckerVorhanden());
    datei->addSeparator();
    datei->addAction(QStringLiteral("Beenden"), QKeySequence(Qt::ALT | Qt::Key_X), this, &TTabellenGUI::Beenden);
    QMenu* bearbeiten = leiste->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->addAction(QStringLiteral("Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                          &TTabellenGUI::Kopieren);
    QMenu* hilfe = leiste->addMenu(QStringLiteral("Hilfe"));
    hilfe->addAction(QStringLiteral("Hilfe"), this, [] { HilfeOeffnen(QStringLiteral("analysen")); });
}

void TTabellenGUI::ErzeugeSeiten()
{
    for (int r = 0; r < anzahlReiter; ++r) {
        const Reiterangaben& a = angaben[r];
        auto* seite = new Analyseseite(QString::fromUtf16(a.ueberschrift));
        seiten_[r] = seite;
        reiter_->addTab(seite, QString::fromUtf16(a.reiter));
        // The chart tab gets neither a sheet nor a highlight button.
        if (r == Grafik) {
            diagramm_ = new DiagrammAnsicht;
            diagramm_->setMinimumSize(900, 520);
            seite->SetzeInhalt(diagramm_, false);
            continue;
        }
        auto* blatt = new TabellenAnsicht;
        blatt->setObjectName(QString::fromUtf16(a.vorlage));
        // With no headers or scroll bars, the sheet is sized to its full raster and the
        // surrounding page scrolls instead.
        blatt->setzeKoepfeSichtbar(false);
        blatt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        blatt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        blaetter_[r] = blatt;
        // Rows or columns added while filling resize the sheet again.
        connect(&blatt->tabelle(), &Tabelle::aufbauGeaendert, this, [this, r] { PasseGroesseAn(r); });
        seite->SetzeInhalt(blatt, r == Kreditbedarf || r == Ergebnis || r == Beleihungswert);

        hervorheben_[r] = new QPushButton(QStringLiteral("Hervorheben"));
        hervorheben_[r]->setAutoDefault(false);
        connect(hervorheben_[r], &QPushButton::clicked, this, &TTabellenGUI::Hervorheben);
        seite->Steuerung()->addWidget(hervorheben_[r]);
    }
}

// The sheet stands whole in its panel, which scrolls.
void TTabellenGUI::PasseGroesseAn(int reiter) const
{
    TabellenAnsicht* blatt = blaetter_[reiter];
    Raster raster;
    raster.berechne(blatt->tabelle(), blatt->tabelle().zoom() / 100.0);
    const int rand = 2 * blatt->frameWidth();
    // For example, a raster of 800 by 600 with a frame width of 1 gives a fixed size of 802 by
    // 602.
    blatt->setFixedSize(raster.gesamtbreite() + rand, raster.gesamthoehe() + rand);
}

int TTabellenGUI::Zeige(int modus)
{
    // -1 is handed to the lending value calculation until something else sets it.
    bautenstandWahl_ = -1;
    // A new analysis for each showing; KartenreiterChange fills tabs only while it exists.
    analyse_ = std::make_unique<TAnalyse>();
    const int reiter = ReiterZuModus(modus);
    {
        // The switch runs silently so KartenreiterChange does not fill the tab; the next line
        // fills it directly.
        const QSignalBlocker still(reiter_);
        reiter_->setCurrentIndex(reiter);
    }
    gefuellt_[reiter] = Fuelle(reiter);
    return exec();
}

void TTabellenGUI::KartenreiterChange(int reiter)
{
    // -1 means no current tab.
    if (reiter < 0)
        return;
    LadeVorlage(reiter);
    // Before Zeige or after closing, the tab only gets its template.
    if (!analyse_)
        return;
    if (!gefuellt_[reiter])
        gefuellt_[reiter] = Fuelle(reiter);
    // The lending value page always opens at its top.
    if (reiter == Beleihungswert)
        seiten_[reiter]->verticalScrollBar()->setValue(0);
    seiten_[reiter]->MerkePosition(-1);
}

// Returns whether the tab was filled; an unknown index counts as not filled.
bool TTabellenGUI::Fuelle(int reiter)
{
    switch (reiter) {
    case Zahlungen: return OhneDatenfehler(reiter, [this] { Zahlungsuebersicht(); });
    case Grafik: return OhneDatenfehler(reiter, [this] { ZahlungsuebersichtGrafisch(); });
    case Kreditbedarf: return OhneDatenfehler(reiter, [this] { Kreditbedarfsrechnung(-1); });
    case NachRohbau: return OhneDatenfehler(reiter, [this] { MaxKreditNachRohbau(); });
    case Ergebnis: return OhneDatenfehler(reiter, [this] { BreakEvenAnalyse(); });
    case Grundschulden: return OhneDatenfehler(reiter, [this] { Grundschuldbewertung(); });
    case Beleihungswert: return OhneDatenfehler(reiter, [this] { BeleihungswertErmittlung(bautenstandWahl_); });
    case Mindestverkauf: return OhneDatenfehler(reiter, [this] { MindestVerkauf(); });
    default: return false;
    }
}

bool TTabellenGUI::OhneDatenfehler(int reiter, const std::function<void()>& arbeit)
{
    QWidget* inhalt = seiten_[reiter]->Inhalt();
    // Shown first, so content hidden after an earlier failure reappears when a later fill
    // succeeds. Only DatenbankFehler is caught; other exceptions pass on.
    inhalt->setVisible(true);
    try {
        arbeit();
        return true;
    } catch (const DatenbankFehler&) {
        inhalt->setVisible(false);
        MeldeDatenfehler();
        return false;
    }
}

void TTabellenGUI::Beenden()
{
    // Dropping the analysis stops tab switches from filling after the window closes.
    analyse_.reset();
    QDialog::reject();
}

void TTabellenGUI::reject()
{
    // Escape and the window's close button also go through Beenden.
    Beenden();
}

// --- printing, files, clipboard

bool TTabellenGUI::DruckerWaehlen(QPrinter& drucker, bool diagramm)
{
    // Sheets use the standard print dialog; the chart uses the program's own printer choice, an
    // index into the system's printer names.
    if (!diagramm) {
        QPrintDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    }
    TDruckerauswahl wahl(this);
    const int index = wahl.Zeige();
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    // An index outside the name list, such as -1, counts as cancelled.
    if (index < 0 || index >= namen.size())
        return false;
    drucker.setPrinterName(namen[index]);  // the chosen one only: the system's default stays as it is
    return true;
}

QString TTabellenGUI::DateiWaehlen(bool speichern, const QString& filter, const QString& endung)
{
    QFileDialog dialog(this);
    dialog.setDirectory(Einstellungen().GetArbeitsordner());
    dialog.setNameFilter(filter);
    // The suffix is added when the typed name has none.
    dialog.setDefaultSuffix(endung);
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // With no selection, value(0) gives an empty string, which callers treat as cancelled.
    return dialog.selectedFiles().value(0);
}

namespace {
const QString excelFilter = QStringLiteral("MS Excel (*.xlsx)");
const QString diagrammFilter = QStringLiteral("Parzo Diagramme (*.PZD)");
}  // namespace

void TTabellenGUI::AktuelleTabelleDrucken()
{
    const int r = reiter_->currentIndex();
    QPrinter drucker(QPrinter::HighResolution);
    if (r == Grafik) {
        if (!DruckerWaehlen(drucker, true))
            return;
        if (!diagramm_->drucke(drucker))
            meldeFehler(QStringLiteral("Das Diagramm konnte nicht gedruckt werden: der Drucker lässt sich nicht "
                                       "öffnen."));
        return;
    }
    // The sheet's page settings go to the printer before the dialog, so the dialog shows them and
    // may change them.
    TabellenDruck::richteEin(Inhalt(r), drucker);
    if (!DruckerWaehlen(drucker, false))
        return;
    if (const auto fehler = TabellenDruck::drucke(Inhalt(r), drucker))
        meldeFehler(u"Die Tabelle konnte nicht gedruckt werden: " + *fehler);
}

void TTabellenGUI::AktuelleTabelleAlsPdf()
{
    const int r = reiter_->currentIndex();
    const QString pfad = DateiWaehlen(true, QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    if (pfad.isEmpty())
        return;
    if (r != Grafik) {
        if (const auto fehler = TabellenDruck::druckeAlsPdf(Inhalt(r), pfad))
            meldeFehler(*fehler);
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pfad);
    // The chart is written to PDF in landscape.
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!diagramm_->drucke(drucker))
        meldeFehler(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(pfad));
}

void TTabellenGUI::AktuelleTabelleSpeichern()
{
    const int r = reiter_->currentIndex();
    const bool grafik = r == Grafik;
    const QString pfad = DateiWaehlen(true, grafik ? diagrammFilter : excelFilter,
                                      grafik ? QStringLiteral("PZD") : QStringLiteral("xlsx"));
    if (pfad.isEmpty())
        return;
    if (grafik) {
        // The chart reports failure as a non-empty string, the sheet writer as a present optional.
        if (const QString fehler = diagramm_->speichere(pfad); !fehler.isEmpty())
            meldeFehler(fehler);
    } else if (const auto fehler = XlsxSchreiber::speichere(Inhalt(r), pfad)) {
        meldeFehler(*fehler);
    }
}

void TTabellenGUI::AktuelleTabelleLaden()
{
    const int r = reiter_->currentIndex();
    const bool grafik = r == Grafik;
    const QString pfad = DateiWaehlen(false, grafik ? diagrammFilter : excelFilter,
                                      grafik ? QStringLiteral("PZD") : QStringLiteral("xlsx"));
    if (pfad.isEmpty())
        return;
    if (grafik) {
        if (const QString fehler = diagramm_->lade(pfad); !fehler.isEmpty())
            meldeFehler(fehler);
        else
            diagramm_->setVisible(true);
    } else if (const auto fehler = XlsxLeser::lade(pfad, Inhalt(r))) {
        meldeFehler(*fehler);
    } else {
        // A loaded sheet is shown again after a possible earlier database failure hid it.
        blaetter_[r]->setVisible(true);
    }
}

void TTabellenGUI::Kopieren()
{
    const int r = reiter_->currentIndex();
    if (r != Grafik) {
        Blatt(r)->kopiereAuswahl();
        return;
    }
    // The chart is repainted on white so the copy has a white background; the screen colour is
    // restored afterwards.
    diagramm_->setzeHintergrund(Qt::white, Qt::white);
    diagramm_->repaint();
    diagramm_->kopiere();
    diagramm_->setzeHintergrund(Hintergrund(), Hintergrund());
}

// Red marks what the clerk wants to point out; a second press takes it off.
// On the minimum sales sheet the two input cells keep their grey.
void TTabellenGUI::Hervorheben()
{
    const int r = reiter_->currentIndex();
    if (r == Grafik)
        return;
    Tabelle& t = Inhalt(r);
    const Bereich auswahl = t.auswahl().bereich;
    const std::optional<Farbe> fuellung = t.fuellungDerAuswahl();
    // On the other sheets, any fill in the selection clears it, and no fill makes it red.
    if (r != Mindestverkauf) {
        t.setzeFuellung(auswahl, fuellung ? std::nullopt : std::optional<Farbe>(rot));
        return;
    }
    // A non-grey fill clears the selection and repaints the input cells (rows 4 to 5, column 7)
    // grey, in case the selection covered them. A grey or empty selection turns red, so a red
    // input cell returns to grey on the second press.
    if (fuellung && *fuellung != hellgrau) {
        t.setzeFuellung(auswahl, std::nullopt);
        t.setzeFuellung(Bereich(4, 7, 5, 7), hellgrau);
    } else {
        t.setzeFuellung(auswahl, rot);
    }
}
