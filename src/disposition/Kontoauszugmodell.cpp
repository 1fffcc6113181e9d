/*
 * Presents a TKontoauszug, held by reference and never copied, as a flat table with one row per
 * entry, and edits its target column through a combo-box delegate. Every data call reads the
 * statement afresh, so Neu only tells views to re-read after the statement changed. The delegate
 * lists the targets in the order Ziele(row) returns them and hands back only the chosen position.
 * setData maps that position through the same call, so both sides rely on one order. A changed
 * tick or target repaints the whole table and emits Geaendert.
 */
#include "disposition/Kontoauszugmodell.h"

#include "domain/Anwender.h"
#include "domain/Datenfehler.h"
#include "domain/Kontoauszug.h"
#include "platform/core/Bankkonto.h"
#include "platform/core/Geld.h"
#include "platform/core/Zahlen.h"

#include <QBrush>
#include <QComboBox>

namespace {

const QColor grau(128, 128, 128);

}  // namespace

TKontoauszugModell::TKontoauszugModell(TKontoauszug& auszug, QObject* eltern)
    : QAbstractTableModel(eltern), auszug_(auszug)
{
}

int TKontoauszugModell::rowCount(const QModelIndex& eltern) const
{
    // A valid parent asks for children, and a flat table has none.
    return eltern.isValid() ? 0 : int(auszug_.Umsaetze().size());
}

int TKontoauszugModell::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : Spalten;
}

// The checks run in a fixed order: an entry that cannot be booked shows its own note. A locked
// entry names its holder. A target equal to the suggestion shows the suggestion's reason, and any
// other target counts as set by hand.
QString TKontoauszugModell::HinweisText(int zeile) const
{
    const TKontoumsatz& u = auszug_.Umsaetze()[std::size_t(zeile)];
    if (u.stand != Umsatzstand::Buchbar)
        return u.hinweis;
    if (const QString halter = auszug_.GesperrtVon(zeile); !halter.isEmpty())
        return u"in Bearbeitung bei " + halter;
    if (u.ziel == u.vorschlag.ziel)
        return u.vorschlag.grund;
    return QStringLiteral("von Hand zugeordnet");
}

QVariant TKontoauszugModell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid())
        return {};
    const int zeile = index.row();
    const TKontoumsatz& u = auszug_.Umsaetze()[std::size_t(zeile)];
    const CamtUmsatz& c = u.camt;
    // Only bookable rows answer the check role, so other rows draw no box at all.
    if (rolle == Qt::CheckStateRole && index.column() == Buchen && u.stand == Umsatzstand::Buchbar)
        return u.buchen ? Qt::Checked : Qt::Unchecked;
    // Rows that cannot be booked or are held by someone else are grey in every column.
    if (rolle == Qt::ForegroundRole && (u.stand != Umsatzstand::Buchbar || !auszug_.GesperrtVon(zeile).isEmpty()))
        return QBrush(grau);
    if (rolle == Qt::TextAlignmentRole && index.column() == Betrag)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip repeats the cell's display text. Buchen is skipped because it has none.
    if (rolle == Qt::ToolTipRole && index.column() != Buchen)
        return data(index, Qt::DisplayRole);
    if (rolle != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Datum:
        return c.buchungstag.isValid() ? c.buchungstag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case Betrag: {
        // When a cent value exists, its sign comes from gutschrift, so debits show negative.
        // Without one, the entry's raw betrag text is shown unchanged. Any currency other than EUR
        // is appended after a space.
        const QString betrag = c.cent ? zahlen::alsGeld(geld::euro(c.gutschrift ? *c.cent : -*c.cent)) : c.betrag;
        return c.waehrung == u"EUR" ? betrag : betrag + u' ' + c.waehrung;
    }
    case Auftraggeber:
        // A credit shows its originators joined by " / ", and a debit shows the recipient.
        return c.gutschrift ? c.auftraggeber.join(QStringLiteral(" / ")) : c.empfaenger;
    case Verwendungszweck:
        return c.verwendungszweck;
    case Bauvorhaben:
        // An entry matched to no project (index below 0) shows the entry's account as a grouped
        // IBAN instead.
        return u.projekt >= 0 ? auszug_.Projekte()[std::size_t(u.projekt)].Bezeichnung
                              : bankkonto::ibanGegliedert(c.konto);
    case Zuordnung:
        return u.stand == Umsatzstand::Buchbar ? auszug_.ZielText(u.ziel) : QString();
    case Hinweis:
        return HinweisText(zeile);
    default:
        return {};
    }
}

QVariant TKontoauszugModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
        return {};
    // The titles must keep the order of the Spalte enum, which counts Spalten = 8 columns.
    static const char16_t* const titel[Spalten] = {u"Buchen",           u"Datum",       u"Betrag",
                                                   u"Auftraggeber",     u"Verwendungszweck", u"Bauvorhaben",
                                                   u"Zuordnung",        u"Hinweis"};
    return abschnitt >= 0 && abschnitt < Spalten ? QString::fromUtf16(titel[abschnitt]) : QVariant();
}

Qt::ItemFlags TKontoauszugModell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // In read-only mode the return comes before any checkable or editable flag is added.
    if (NurLesen())
        return f;  // no tick to set, no target to choose
    const TKontoumsatz& u = auszug_.Umsaetze()[std::size_t(index.row())];
    if (index.column() == Buchen && auszug_.Waehlbar(index.row()))
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == Zuordnung && u.stand == Umsatzstand::Buchbar)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TKontoauszugModell::setData(const QModelIndex& index, const QVariant& wert, int rolle)
{
    // Going through flags means direct calls get the same refusals as the view, including
    // read-only mode and rows that cannot be booked.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)))
        return false;
    const int zeile = index.row();
    if (index.column() == Buchen && rolle == Qt::CheckStateRole) {
        auszug_.SetzeBuchen(zeile, wert.toInt() == Qt::Checked);
    } else if (index.column() == Zuordnung && rolle == Qt::EditRole) {
        const QList<TZiel> ziele = auszug_.Ziele(zeile);
        // The value is a position in Ziele(zeile), as the delegate sends it. An empty combo yields
        // -1, which is refused here.
        const qsizetype wahl = wert.toInt();
        if (wahl < 0 || wahl >= ziele.size())
            return false;
        // Choosing the current target again succeeds without touching the statement or sending
        // signals.
        if (ziele[wahl] == auszug_.Umsaetze()[std::size_t(zeile)].ziel)
            return true;
        // When SetzeZiel fails, the wrapper reports it and false leaves the row as it was.
        if (!mitDatenfehlermeldung([&] { auszug_.SetzeZiel(zeile, ziele[wahl]); }))
            return false;
    } else {
        return false;
    }
    // A target taken or given up changes other rows for the same one too.
    Q_EMIT dataChanged(this->index(0, 0), this->index(rowCount() - 1, Spalten - 1));
    Q_EMIT Geaendert();
    return true;
}

void TKontoauszugModell::Neu()
{
    // Nothing is held between the two calls, since the data live in the statement; the reset only
    // makes views fetch everything again.
    beginResetModel();
    endResetModel();
}

TZuordnungsDelegate::TZuordnungsDelegate(TKontoauszug& auszug, QObject* eltern)
    : QStyledItemDelegate(eltern), auszug_(auszug)
{
}

QWidget* TZuordnungsDelegate::createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QStringLiteral("Zuordnungsliste"));
    // The combo's positions must match Ziele(row), because setModelData sends back only the
    // position.
    for (const TZiel& ziel : auszug_.Ziele(index.row()))
        liste->addItem(auszug_.ZielText(ziel));
    return liste;
}

void TZuordnungsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const TZiel ziel = auszug_.Umsaetze()[std::size_t(index.row())].ziel;
    // If the current target is missing from the list, indexOf gives -1 and nothing is selected.
    // Committing then sends -1, which setData refuses.
    static_cast<QComboBox*>(editor)->setCurrentIndex(int(auszug_.Ziele(index.row()).indexOf(ziel)));
}

void TZuordnungsDelegate::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    modell->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
}
