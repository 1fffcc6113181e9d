/*
 * Shows the audit trail in a sortable table, read with a filter, and saves it as an xlsx workbook
 * or a PDF. filter turns the combo box, the value field and the two date fields into a
 * Protokollfilter, or refuses with a message. AnzeigenClick passes that filter to ProtokollLesen
 * and refills the table. sichtbareZeilen reads the table back in its current sort order and feeds
 * both ExcelClick and PdfClick. spalten supplies the headers for the table, the workbook and the
 * PDF, and dateiWaehlen is the one place a save path is asked for.
 */
#include "admintool/TProtokoll.h"

#include "admintool/Gestaltung.h"
#include "admintool/Protokollexport.h"
#include "datastore/TDaten.h"
#include "platform/core/Datum.h"
#include "platform/core/Meldung.h"
#include "platform/richtext/PdfAusgabe.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>

namespace {

// Eleven headers. Their order must match the eleven cells built in AnzeigenClick, or values land
// under the wrong heading.
const QStringList spalten = {QStringLiteral("Zeit"),      QStringLiteral("Anwender"),  QStringLiteral("Konto"),
                             QStringLiteral("Tabelle"),   QStringLiteral("Datensatz"), QStringLiteral("Spalte"),
                             QStringLiteral("Alt"),       QStringLiteral("Neu"),       QStringLiteral("Art"),
                             QStringLiteral("Objekt"),    QStringLiteral("Bauvorhaben")};

// Sorts by the value behind the text: times in order, numbers as numbers.
class Sortierzelle : public QTableWidgetItem {
public:
    // The cell shows text but sorts by the key stored under Qt::UserRole.
    Sortierzelle(const QString& text, QVariant schluessel) : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, std::move(schluessel));
    }
    bool operator<(const QTableWidgetItem& andere) const override
    {
        // Keys that QVariant cannot order against each other, for example of different types,
        // compare as not less in either direction.
        return QVariant::compare(data(Qt::UserRole), andere.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

QTableWidgetItem* zahlzelle(qint64 zahl)
{
    // A zero shows as an empty cell but keeps 0 as its key. The values 0, 12 and 3 therefore sort
    // as "", 3, 12, not in the text order "12" before "3".
    auto* z = new Sortierzelle(zahl ? QString::number(zahl) : QString(), zahl);
    z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return z;
}

}  // namespace

TProtokoll::TProtokoll(TDaten& daten, QWidget* eltern)
    : QWidget(eltern, Qt::Window)
    , daten_(daten)
{
    setWindowTitle(QStringLiteral("Protokoll"));
    setzeHintergrund(this);

    // filter casts the current index straight to Protokollfilter::Nach, so these items must stay
    // in that enum's order.
    art_ = new QComboBox(this);
    art_->addItems({QStringLiteral("Alle Einträge"), QStringLiteral("Objekt-ID"), QStringLiteral("Bauvorhaben-ID"),
                    QStringLiteral("Anwender")});
    wert_ = new QLineEdit(this);
    wert_->setObjectName(QStringLiteral("Wert"));
    von_ = new QLineEdit(this);
    von_->setObjectName(QStringLiteral("Von"));
    von_->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    // A month back: the whole trail of a bank is too much for one look.
    von_->setText(datum::alsText(QDate::currentDate().addMonths(-1)));
    bis_ = new QLineEdit(this);
    bis_->setObjectName(QStringLiteral("Bis"));
    bis_->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    auto* anzeigen = new QPushButton(QStringLiteral("Anzeigen"), this);
    anzeigen->setDefault(true);
    connect(anzeigen, &QPushButton::clicked, this, &TProtokoll::AnzeigenClick);
    // Pressing Enter in any of the three fields shows the trail as the button does.
    for (QLineEdit* feld : {wert_, von_, bis_})
        connect(feld, &QLineEdit::returnPressed, this, &TProtokoll::AnzeigenClick);

    // The column count comes from spalten, so the headers and the table width cannot disagree.
    tabelle_ = new QTableWidget(0, int(spalten.size()), this);
    tabelle_->setHorizontalHeaderLabels(spalten);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabelle_->setMinimumSize(900, 400);
    anzahl_ = new QLabel(this);

    auto* excel = new QPushButton(QStringLiteral("Als Excel-Datei speichern…"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    connect(excel, &QPushButton::clicked, this, &TProtokoll::ExcelClick);
    connect(pdf, &QPushButton::clicked, this, &TProtokoll::PdfClick);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);

    auto* filterzeile = new QHBoxLayout;
    filterzeile->addWidget(new QLabel(QStringLiteral("Filter"), this));
    filterzeile->addWidget(art_);
    filterzeile->addWidget(wert_, 1);
    filterzeile->addWidget(new QLabel(QStringLiteral("von"), this));
    filterzeile->addWidget(von_);
    filterzeile->addWidget(new QLabel(QStringLiteral("bis"), this));
    filterzeile->addWidget(bis_);
    filterzeile->addWidget(anzeigen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(anzahl_, 1);
    knoepfe->addWidget(excel);
    knoepfe->addWidget(pdf);
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterzeile);
    layout->addWidget(tabelle_, 1);
    layout->addLayout(knoepfe);

    // The default asks with a save dialog. An empty path means the user cancelled, and both export
    // handlers then stop.
    dateiWaehlen = [this](const QString& titel, const QString& muster) {
        return QFileDialog::getSaveFileName(this, titel, QString(), muster);
    };
}

// "Alle Einträge" ignores the value field. An ID must parse as a positive integer, so "12" passes
// and "0", "-3" or "12a" are refused. An empty date field leaves its bound unset. Each refusal
// focuses the field at fault and returns nullopt.
std::optional<Protokollfilter> TProtokoll::filter()
{
    Protokollfilter f;
    const QString wert = wert_->text().trimmed();
    f.nach = Protokollfilter::Nach(art_->currentIndex());
    if (f.nach == Protokollfilter::Nach::Objekt || f.nach == Protokollfilter::Nach::Bauvorhaben) {
        bool ok = false;
        f.id = wert.toLongLong(&ok);
        if (!ok || f.id <= 0) {
            meldeAchtung(QStringLiteral("Bitte geben Sie eine gültige Nummer ein."));
            wert_->setFocus();
            return std::nullopt;
        }
    } else if (f.nach == Protokollfilter::Nach::Anwender) {
        if (wert.isEmpty()) {
            meldeAchtung(QStringLiteral("Bitte geben Sie einen Anwender ein."));
            wert_->setFocus();
            return std::nullopt;
        }
        f.anwender = wert;
    }
    // Each field is paired with a pointer into f, so one check serves both bounds.
    for (auto [feld, tag] : {std::pair{von_, &f.von}, std::pair{bis_, &f.bis}}) {
        if (feld->text().trimmed().isEmpty())
            continue;
        *tag = datum::lese(feld->text().trimmed());
        // An unreadable date leaves the bound empty and is refused. For example, 31.02.2024 is
        // reported with the text as typed.
        if (!*tag) {
            meldeAchtung(u"Kein gültiges Datum: " + feld->text().trimmed());
            feld->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

bool TProtokoll::AnzeigenClick()
{
    const std::optional<Protokollfilter> f = filter();
    if (!f)
        return false;
    QList<Protokolleintrag> eintraege;
    try {
        eintraege = ProtokollLesen(daten_, *f);
    } catch (const DatenbankFehler&) {
        meldeAchtung(QStringLiteral("Daten nicht vollständig oder Verbindung zur Datenbank unterbrochen"));
        return false;
    }
    // With sorting on, each setItem could move its row at once, and the later cells of an entry
    // would land in another row.
    tabelle_->setSortingEnabled(false);
    // Setting the count to 0 first drops all old items before the table is sized to the new count.
    tabelle_->setRowCount(0);
    tabelle_->setRowCount(int(eintraege.size()));
    int zeile = 0;
    for (const Protokolleintrag& e : eintraege) {
        // The time column sorts by the entry's ID, not by its day-first text. The user column
        // sorts by the lowercased name, so case does not split equal names.
        const QList<QTableWidgetItem*> zellen = {
            new Sortierzelle(e.zeit.toString(u"dd.MM.yyyy HH:mm:ss"), e.id),
            new Sortierzelle(e.anwender, e.anwender.toLower()),
            new Sortierzelle(e.konto, e.konto),
            new Sortierzelle(e.tabelle, e.tabelle),
            zahlzelle(e.datensatz),
            new Sortierzelle(e.spalte, e.spalte),
            new Sortierzelle(e.alt, e.alt),
            new Sortierzelle(e.neu, e.neu),
            new Sortierzelle(e.art, e.art),
            zahlzelle(e.objekt),
            zahlzelle(e.bauvorhaben)};
        for (int spalte = 0; spalte < zellen.size(); ++spalte)
            tabelle_->setItem(zeile, spalte, zellen[spalte]);
        ++zeile;
    }
    tabelle_->setSortingEnabled(true);
    // After each refill, the table sorts by the first column in ascending order, whatever sort the
    // reader chose before.
    tabelle_->sortByColumn(0, Qt::AscendingOrder);
    anzahl_->setText(QString::number(eintraege.size()) + u" Einträge");
    return true;
}

// Every cell is set by AnzeigenClick, so item() is never null here. Before the first display the
// table has no rows and the list is empty. Because sorting moves the items themselves, row z is
// the row the reader sees in that place.
QList<QStringList> TProtokoll::sichtbareZeilen() const
{
    QList<QStringList> zeilen;
    for (int z = 0; z < tabelle_->rowCount(); ++z) {
        QStringList zeile;
        for (int s = 0; s < tabelle_->columnCount(); ++s)
            zeile.append(tabelle_->item(z, s)->text());
        zeilen.append(zeile);
    }
    return zeilen;
}

void TProtokoll::ExcelClick()
{
    const QString pfad = dateiWaehlen(QStringLiteral("Als Excel-Datei speichern"),
                                      QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    if (pfad.isEmpty())
        return;
    // ProtokollAlsXlsx returns an error text on failure and nothing on success.
    if (const std::optional<QString> fehler = ProtokollAlsXlsx(spalten, sichtbareZeilen(), pfad))
        meldeFehler(*fehler);
}

void TProtokoll::PdfClick()
{
    const QString pfad = dateiWaehlen(QStringLiteral("Als PDF speichern"), QStringLiteral("PDF-Dokument (*.pdf)"));
    if (pfad.isEmpty())
        return;
    // Every header and cell is escaped, so a "<" or "&" in an old or new value prints as written
    // and does not become markup.
    QString html = QStringLiteral("<h3>Protokoll</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                                  "style=\"font-size:7pt\"><tr>");
    for (const QString& s : spalten)
        html += u"<th>" + s.toHtmlEscaped() + u"</th>";
    html += u"</tr>";
    for (const QStringList& zeile : sichtbareZeilen()) {
        html += u"<tr>";
        for (const QString& zelle : zeile)
            html += u"<td>" + zelle.toHtmlEscaped() + u"</td>";
        html += u"</tr>";
    }
    html += u"</table>";
    QTextDocument dokument;
    dokument.setHtml(html);
    // Landscape: eleven columns.
    const Seitenformat quer{{297.0, 210.0}, {12.0, 12.0, 12.0, 12.0}};
    QString fehler;
    // The footer pattern takes the page number and the page count; on failure, fehler holds the
    // text shown to the user.
    if (!pdfausgabe::schreibe(dokument, quer, pfad, QStringLiteral("Seite %1 von %2"), &fehler))
        meldeFehler(fehler);
}
