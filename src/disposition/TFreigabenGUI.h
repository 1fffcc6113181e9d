#pragma once
// "Freigaben": every open request of every project (higher limits and
// deletions that wait for a second user), with the bookings of the chosen
// one. A user with the role "Kreditentscheidung" releases it ("Freigeben")
// or rejects it with a reason ("Ablehnen"); everyone else only looks. The
// list is read anew after every decision, so a request that another user
// decided meanwhile disappears.

#include "domain/Freigabe.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFreigabenGUI : public QDialog {
    Q_OBJECT

public:
    explicit TFreigabenGUI(QWidget* eltern = nullptr);

    // Reads the open requests and shows the window modally.
    void Zeige();
    // Reads the open requests again; the chosen one stays chosen while it is open.
    void Laden();

    QTableWidget* Antraege() const { return antraege_; }
    QTableWidget* Buchungen() const { return buchungen_; }
    QLineEdit* Grund() const { return grund_; }
    QPushButton* FreigebenKnopf() const { return freigeben_; }
    QPushButton* AblehnenKnopf() const { return ablehnen_; }

private:
    void ZeigeBuchungen();
    const TFreigabe* Gewaehlt() const;
    void FreigebenClick();
    void AblehnenClick();
    // After a decision: the list, and the main window's lists when something was deleted.
    void NachEntscheidung(const TFreigabe& antrag, bool freigegeben);

    std::vector<TFreigabe> freigaben_;
    QTableWidget* antraege_;
    QTableWidget* buchungen_;
    QLineEdit* grund_;
    QPushButton* freigeben_;
    QPushButton* ablehnen_;
};
