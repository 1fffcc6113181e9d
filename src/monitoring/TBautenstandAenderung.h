#pragma once
// "Bautenstandsänderung": after the finished marks of one unit were changed,
// the user picks the trades whose state of this unit is to be copied to
// every residential unit of the current project.

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;

class TBautenstandAenderung : public QDialog {
    Q_OBJECT

public:
    using Flags = std::array<bool, 13>;
    explicit TBautenstandAenderung(QWidget* eltern = nullptr);

    // fertig[k-1]: trade k of the unit is finished now; geaendert[k-1]: its
    // mark was changed in this pass (its caption is red).
    void Zeige(const Flags& fertig, const Flags& geaendert);

    QCheckBox* Kasten(int k) const { return kaesten_[k - 1]; }
    QLabel* Haken(int k) const { return haken_[k - 1]; }
    // "-" for an unticked trade, "f" or "n" for a ticked one as the unit has it.
    QString Muster() const;

private:
    void OkClick();

    std::array<QCheckBox*, 13> kaesten_{};
    std::array<QLabel*, 13> haken_{};
    Flags fertig_{};
};
