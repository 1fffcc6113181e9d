#pragma once
// "Druckparameter": before a standard form is built the clerk picks the unit
// and makes the form's own entries on the form's panel. After "OK" the
// dialog writes what the form records (release and pledge-release dates, an
// added priority subordination, the guarantee of a unit), each object under
// its record lock, and builds the document; "Abbrechen" writes and builds
// nothing.

#include "documents/TStandardFormular.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;
class TWohneinheit;

class TFormularBenutzerEingabenGUI : public QDialog {
    Q_OBJECT
public:
    explicit TFormularBenutzerEingabenGUI(QWidget* eltern = nullptr);
    ~TFormularBenutzerEingabenGUI() override;

    // Forms 1 to 10: shows the form's panel; true once the document of a
    // confirmed dialog is built. Any other number shows nothing.
    bool Execute(int formular);
    const RtfDokument& Dokument() const { return formular_.GetText(); }

    // Fills panel `formular`; builds and writes after the dialog closed.
    void FKzuGui(int formular);
    bool GuiZuFK(int formular);

    QWidget* Panel(int formular) const { return panels_[formular]; }
    void OkButClick();
    void WeitereVorrangseinraeumungClick();

private:
    QWidget* FreiWEPanel();
    QWidget* FreiBVPanel();
    QWidget* VorrangPanel();
    QWidget* LoeBewPanel();
    QWidget* LoeschRestPanel();
    QWidget* SicherungPanel();
    QWidget* AuszAnsprPanel();
    QWidget* BuergschaftPanel();
    QWidget* AnschreibenPanel(int formular);

    QComboBox* Einheitenwahl(QWidget* panel, const QString& name);
    // The unit chosen on panel `formular`; nullptr when there is none.
    TWohneinheit* GewaehlteEinheit(int formular) const;
    QString GewaehlteID(int formular) const;

    void EinheitGewechselt(int formular);
    void VorraengeFuellen();
    void BuergschaftsdatenFuellen(bool wechsel);
    void NotarfelderFreigeben();
    // Form 8's entries beyond the money check: an amount above 0 and a
    // guarantee account of digits.
    bool BuergschaftPruefen();

    // The writes of a confirmed dialog; false when the form must not be built.
    bool Schreiben(int formular);
    bool DatumSetzen(int bauobjektID, bool pfandfreigabe, QStringList& gesperrt);
    bool VorraengeAnlegen(QStringList& gesperrt);
    bool BuergschaftSchreiben(QStringList& gesperrt);
    bool Bauen(int formular);

    TStandardFormular formular_;
    int formularnummer_ = 0;
    bool ergebnis_ = false;
    QStackedWidget* stapel_;
    std::array<QWidget*, 11> panels_{};
    std::array<QComboBox*, 11> einheiten_{};

    // Subordinations added with the button, written after "OK".
    struct NeuerVorrang {
        QString Name;
        double Betrag = 0;
        QString Datum;
    };
    QList<NeuerVorrang> neueVorraenge_;
};
