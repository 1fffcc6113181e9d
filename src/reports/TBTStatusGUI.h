#pragma once
// "Bauträgerstatus": every project of the current developer with its land
// charge value, disposed costs, account balance, guarantees and its sold and
// unsold units, in thousands of euros, read-only, with the page preview.
// The document is put together outside the visible viewer, block by block,
// so that the viewer lays it out once.

#include "domain/Analyseergebnisse.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTextDocument;
class RtfEditor;

class TBTStatusGUI : public QDialog {
    Q_OBJECT

public:
    explicit TBTStatusGUI(QWidget* eltern = nullptr);

    // Checks the templates, computes the report of the current developer and
    // shows it modally; tells the user when there is nothing to show.
    void Zeige();
    // Builds the report into the viewer; false (after a message) when a
    // template is missing or cannot be read.
    bool SeitenErzeugen(const TBTStatusAusgabe& status, const QString& bemerkung);

    const QTextDocument& Dokument() const;
    // The reason in German when the file cannot be written.
    std::optional<QString> SpeichereAlsPdf(const QString& pfad) const;

private:
    void DruckansichtButClick();
    void PdfButClick();

    RtfEditor* betrachter_;
    QPushButton* druckansicht_;
};
