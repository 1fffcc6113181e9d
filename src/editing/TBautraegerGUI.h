#pragma once
// The developer screen: creates a developer or maintains one, with his
// standard assignment of the 13 trades to the 7 installments. It works on a
// developer object of its own; the root's current developer is not touched.
// A developer being maintained is locked for the user while the window is
// open.

#include "domain/Bautraeger.h"
#include "editing/Stammdatenfenster.h"

#include <array>

class QComboBox;
class Mehrzeilenfeld;

class TBautraegerGUI : public TStammdatenfenster {
    Q_OBJECT

public:
    explicit TBautraegerGUI(QWidget* eltern = nullptr);

    // -1: a new developer. Returns when the window has closed, or at once
    // when the developer is locked by another user or cannot be loaded.
    void Zeige(int id);

    void FelderLeer();
    // Locks and loads developer `id` and fills the fields; false (after its
    // message) when the window must not open.
    bool FachkonzeptZuGUI(int id);
    void GUIzuFachkonzept();

protected:
    bool Speichern() override;
    void Verwerfen() override;

private:
    void GewerkeZeigen(const QString& gewerkZuRate);

    int id_ = -1;
    TBautraeger bautraeger_;

    QLineEdit* BautraegerEdit;
    QLineEdit* KurzbezeichnungEdit;
    QLineEdit* StrasseEdit;
    QLineEdit* PLZEdit;
    QLineEdit* OrtEdit;
    QLineEdit* TelefonEdit;
    QLineEdit* FaxEdit;
    QLineEdit* EmailEdit;
    Mehrzeilenfeld* BemerkungEdit;
    std::array<QComboBox*, 13> GewerkZuRate{};
};
