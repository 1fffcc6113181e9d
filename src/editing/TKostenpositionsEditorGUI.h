#pragma once
// "Festlegung der Kostenpositionen": the designations of a project's cost
// items, one row each, up to 50. Works on the project screen's list; "OK"
// takes the rows over, "Abbrechen" leaves the list as it was. An item that
// has bookings can be neither cleared nor replaced by a loaded list.

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;
class TBauvorhabenGUI;

class TKostenpositionsEditorGUI : public QDialog {
    Q_OBJECT

public:
    static constexpr int bezeichnungLaenge = 150;  // what the cost item table holds

    TKostenpositionsEditorGUI(TBauvorhabenGUI& projekt, QWidget* eltern = nullptr);

    QTableWidget* Liste() const { return liste_; }
    QPushButton* LadenKnopf() const { return laden_; }

    // The rows as they stand.
    QStringList Zeilen() const;
    // Replaces all rows by the file's lines (after the question when the
    // list is not empty); false when cancelled or unreadable.
    bool LadeDatei(const QString& pfad);
    bool SpeichereDatei(const QString& pfad);
    void OkButClick();

private:
    void LadenButClick();
    void SpeichernButClick();
    void ZeileGeaendert(int zeile);
    bool HatBuchungen(int zeile) const;

    TBauvorhabenGUI& projekt_;
    QTableWidget* liste_;
    QPushButton* laden_;
    QStringList vorher_;
    bool ersetzen_ = false;
};
