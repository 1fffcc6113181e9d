#pragma once
// What the construction progress overview and the installment request
// overview share: a grid of all residential units of the current project
// against a row of flags, shown a page of fixed size at a time from a pool of
// check boxes built once, with "alle" under every column, the four page
// buttons, "Seite n von m", keyboard moves between the enabled boxes, and the
// screens' life: "OK" writes the shown page back and saves, "Abbrechen",
// Escape and Alt+F4 ask first when something was changed.
//
// A unit another user has open in the payments screen is shown greyed with
// that user's name and cannot be changed. A user who may only read pages
// through the grid without changing a box.

#include "domain/Statusmatrix.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

class TStatusuebersicht : public QDialog {
    Q_OBJECT

public:
    // Loads the matrix and shows page 1 modally. Without units: the message
    // "Es sind noch keine Bauobjekte zugewiesen worden" and no window.
    void Zeige();

    int Seite() const { return seite_; }
    int Seitenzahl() const { return seitenzahl_; }
    bool Geaendert() const { return geaendert_; }
    // Row r (0-based) of the shown page, column k (1-based).
    QCheckBox* Kasten(int r, int k) const { return kaesten_[r][k - 1]; }
    QLabel* Zeilenbeschriftung(int r) const { return beschriftungen_[r]; }
    QLabel* Sperrvermerk(int r) const { return sperrvermerke_[r]; }
    QPushButton* Alle(int k) const { return alle_[k - 1]; }

    // The first and last matrix index of page p, and one less than its row count.
    int RangeVon(int p) const { return zeilenProSeite_ * p - zeilenProSeite_; }
    int RangeBis(int p) const;
    int GetAnzahlElemente(int p) const { return RangeBis(p) - RangeVon(p); }

    void reject() override;

protected:
    TStatusuebersicht(const QString& titel, int zeilenProSeite, const QStringList& spaltenkoepfe,
                      const QString& hilfeAnker, QWidget* eltern);

    // Loads the matrix of the current project and returns it; errors are thrown.
    virtual TStatusmatrix& Laden() = 0;
    // Ticks and enables the boxes of row r for matrix index m (not locked).
    virtual void ZeileZeigen(int r, int m) = 0;
    // The character that box k of a shown row writes back, given the current one.
    virtual QChar Zeichen(const QCheckBox* kasten, QChar bisher) const = 0;
    // After page display: the rule between the boxes of a row; and after the
    // user changed box k of row r.
    virtual void Abschalten() {}
    virtual void Geklickt(int /*r*/, int /*k*/) {}
    // "alle" of column k on the matrix of all pages.
    virtual void AlleAendern(int k) = 0;
    // Writes the matrix; returns the changed units left alone because another user holds them.
    virtual QStringList Speichern() = 0;

    TStatusmatrix& Matrix() { return *matrix_; }
    int Spalten() const { return int(alle_.size()); }
    int ZeilenAufSeite() const { return matrix_ ? GetAnzahlElemente(seite_) + 1 : 0; }
    int MatrixIndex(int r) const { return RangeVon(seite_) + r; }
    bool ZeileGesperrt(int r) const { return matrix_->Gesperrt(MatrixIndex(r)); }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool FachkonzeptZuGUI(int p);
    void GUIzuFachkonzept(int p);
    void Blaettern(int p);
    void ButtonKonfig();
    void SetzeTabs();
    void Bewege(QCheckBox* von, int zeilenSchritt, int spaltenSchritt);
    void AlleClick(int k);
    void OkButClick();

    int zeilenProSeite_;
    QString hilfeAnker_;
    TStatusmatrix* matrix_ = nullptr;
    int seitenzahl_ = 1;
    int seite_ = 1;
    bool geaendert_ = false;

    std::vector<std::vector<QCheckBox*>> kaesten_;
    std::vector<QLabel*> beschriftungen_;
    std::vector<QLabel*> sperrvermerke_;
    std::vector<QPushButton*> alle_;
    QPushButton* ok_ = nullptr;
    QPushButton* erste_;
    QPushButton* vorige_;
    QPushButton* naechste_;
    QPushButton* letzte_;
    QLabel* seitenanzeige_;
};
