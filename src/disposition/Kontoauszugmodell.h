#pragma once
// The rows of "Kontoauszüge - Zuordnung", one per entry of the statements:
// greyed where it cannot be booked, with the tick "Buchen" and the target
// the clerk may change. The target is chosen in a list that opens in the
// cell (F2, a double click or typing).

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TKontoauszug;

class TKontoauszugModell : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Spalte { Buchen, Datum, Betrag, Auftraggeber, Verwendungszweck, Bauvorhaben, Zuordnung, Hinweis, Spalten };

    explicit TKontoauszugModell(TKontoauszug& auszug, QObject* eltern = nullptr);

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The tick (Qt::CheckStateRole) and the target (its place among the
    // entry's targets). A lock that cannot be taken for lack of a connection
    // is reported; the row stays as it was.
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override;

    // Everything shown anew, after loading or booking.
    void Neu();

Q_SIGNALS:
    void Geaendert();  // the clerk changed a tick or a target

private:
    QString HinweisText(int zeile) const;

    TKontoauszug& auszug_;
};

class TZuordnungsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TZuordnungsDelegate(TKontoauszug& auszug, QObject* eltern);
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

private:
    TKontoauszug& auszug_;
};
