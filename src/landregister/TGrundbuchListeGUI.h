#pragma once
// "Erwerbergrundbücher": the buyers' land register list of the current
// project, one filled copy of the template "ListeGrund.dat" per residential
// unit, each on a page of its own, read-only, with a page preview that also
// saves the list as PDF.

#include "domain/Analyseergebnisse.h"
#include "platform/richtext/RtfDokument.h"

#include <QDialog>

class QPushButton;
class RtfEditor;

class TGrundbuchListeGUI : public QDialog {
    Q_OBJECT

public:
    explicit TGrundbuchListeGUI(QWidget* eltern = nullptr);
    ~TGrundbuchListeGUI() override;

    // Builds the list and shows it modally; without a template, or when the
    // list cannot be read, the message and no window.
    void Zeige();
    bool Erstellen();

    RtfEditor* Anzeige() const { return anzeige_; }
    QPushButton* Druckansicht() const { return druckansicht_; }
    // The page preview at the list's first page; false (nothing opened) when
    // the list has no page.
    bool DruckansichtClick();

    // The placeholders in the order they are replaced, each with the field
    // of the unit's sheet that replaces it.
    static const std::vector<std::pair<QString, int>>& Platzhalter();
    // The placeholders with the unit's texts, in their order.
    static RtfDokument::Ersetzungen Woerter(const TErwerberGrundbuch& einheit);

private:
    RtfEditor* anzeige_;
    QPushButton* druckansicht_;
};
