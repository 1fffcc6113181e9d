#pragma once
// What the two print lists share: one read-only sheet from a template of the
// program, scaled for the screen, with "Drucken" (a failed print is told, a
// cancelled one is not), "Als PDF speichern…", "Als Excel-Datei speichern…",
// "&Hilfe" and "zurück" (also Escape and Enter).

#include <QDialog>
#include <optional>

class QPrinter;
class Tabelle;
class TabellenAnsicht;

class TListenfenster : public QDialog {
    Q_OBJECT

public:
    Tabelle& Blatt();
    const Tabelle& Blatt() const;
    // The reason in German when the file cannot be written.
    std::optional<QString> SpeichereAlsPdf(const QString& pfad) const;
    std::optional<QString> SpeichereAlsXlsx(const QString& pfad) const;
    // Prints on a printer that is set up already; a failure is told.
    void DruckeAuf(QPrinter& drucker);

protected:
    // `vorlage` is a sheet template of the program's resources; `datei` the
    // name the save dialogs propose, without extension.
    TListenfenster(const QString& titel, const QString& vorlage, const QString& datei, QWidget* eltern);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void DruckenButClick();
    void PdfButClick();
    void XlsxButClick();

    TabellenAnsicht* ansicht_;
    QString datei_;
};
