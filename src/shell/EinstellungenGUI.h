#pragma once
// The settings screen ("Einstellungen"): the bank's data, the default
// mapping of trades to installments, the options of disposition, analysis,
// forms and lists, the window colours, and the user's password. "OK" stores
// everything into the settings and the settings row; "Abbrechen" stores
// nothing. A password change takes effect at once either way.
//
// The four-eyes switch and its threshold are read from the database when
// the screen opens and written only when changed, and only a user with the
// role "Kreditentscheidung" may change them. A user who may only read sees
// every setting and changes none; his own password he may change.

#include "domain/Freigabe.h"

#include <QDialog>
#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TEinstellungenGUI : public QDialog {
    Q_OBJECT

public:
    // Loads every control from the settings.
    explicit TEinstellungenGUI(QWidget* eltern = nullptr);

    // Runs modally.
    void Zeige();

    QTabWidget* Reiter() const { return reiter_; }

protected:
    void showEvent(QShowEvent* ereignis) override;
    // Enter moves to the next field.
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QWidget* InstitutSeite();
    QWidget* DispositionSeite();
    QWidget* AnalyseSeite();
    QWidget* FormulareSeite();
    QWidget* FarbenSeite();
    QWidget* BenutzerSeite();
    QLineEdit* Ordnerfeld(QGridLayout* raster, int zeile, const QString& beschriftung, const QString& name);
    QRadioButton* Auswahlknopf(QGridLayout* raster, const QString& text, const QString& name);
    QCheckBox* Ankreuzfeld(QGridLayout* raster, const QString& text, const QString& name);
    void Beschriften(QGridLayout* raster, QAbstractButton* knopf, const QString& text);

    void FachkonzeptZuGUI();
    void GUIzuFachkonzept();
    void ZeigeFarbe(int nr);

    void OkButClick();
    void OrdnerWaehlen(QLineEdit* feld);
    void FarbeAendern(int nr);
    void PasswortAendernClick();

    QTabWidget* reiter_;

    QLineEdit* name1_;
    QLineEdit* name2_;
    QLineEdit* sitz_;
    QLineEdit* bankleitzahl_;
    QLineEdit* bankavalkontonummer_;
    QLineEdit* pfad_;
    QLineEdit* arbeitsordner_;
    std::array<QComboBox*, 13> gewerke_{};

    std::array<QRadioButton*, 3> neuesLimit_{};
    std::array<QRadioButton*, 2> maxLimit_{};
    QCheckBox* maxLimitAufKnopfdruck_;

    QCheckBox* vierAugen_;
    QLineEdit* freigabeSchwelle_;
    TVierAugen vierAugenGeladen_;

    std::array<QLineEdit*, 3> bewertung_{};
    std::array<QRadioButton*, 2> beleihungswert_{};
    std::array<QRadioButton*, 2> anrechnung_{};

    QCheckBox* kaufpreisPfandentlassung_;
    std::array<QRadioButton*, 2> ausdruck_{};
    std::array<QRadioButton*, 2> buchungsbeleg_{};
    std::array<QRadioButton*, 2> grundbuchnummerierung_{};

    std::array<QFrame*, 3> farbfelder_{};
    std::array<int, 3> farben_{};

    QPushButton* ok_;
    QLineEdit* anwender_;
    QLineEdit* passwort_;
    QLineEdit* passwortwiederholung_;
};
