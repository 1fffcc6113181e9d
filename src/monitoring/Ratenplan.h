#pragma once
// The money of one unit's MaBV plan as the payments screen edits it: the 13
// trade amounts with their installment numbers and finished flags, the 7
// installments with their requested flags. Amounts are whole cents, so that
// sums are exact; the price is the sum of the installments, the trade total
// the sum of the trades, and a trade's percentage its share of that total.

#include "platform/core/Geld.h"

#include <array>
#include <optional>

class TRatenplan {
public:
    static constexpr int anzahlGewerke = 13;
    static constexpr int anzahlRaten = 7;
    using Prozente = std::array<double, anzahlGewerke>;

    // Trade k and installment r count from 1.
    qint64& Gewerk(int k) { return gewerk_[k - 1]; }
    qint64 Gewerk(int k) const { return gewerk_[k - 1]; }
    int& Ratennummer(int k) { return ratennummer_[k - 1]; }
    int Ratennummer(int k) const { return ratennummer_[k - 1]; }
    bool& Fertig(int k) { return fertig_[k - 1]; }
    bool Fertig(int k) const { return fertig_[k - 1]; }
    qint64& Rate(int r) { return rate_[r - 1]; }
    qint64 Rate(int r) const { return rate_[r - 1]; }
    bool& Angefordert(int r) { return angefordert_[r - 1]; }
    bool Angefordert(int r) const { return angefordert_[r - 1]; }

    qint64 Gewerkesumme() const;
    qint64 Kaufpreis() const;               // the installments' sum
    qint64 AngeforderteSumme() const;       // the requested installments' sum
    // Empty while the trade total is not above 0.
    std::optional<double> Prozent(int k) const;
    Prozente AlleProzente() const;          // 0 where empty

    // Installment r becomes the sum of the trades paying into it.
    void RatenbetraegeBerechnen();
    // Trades 1..12 take their percentage `p` of the new total, trade 13 the rest.
    void GewerkeKostenanpassen(qint64 summe, const Prozente& p);
    // The price `kaufpreis` over the trades by `p`; the rounding rest goes to
    // the last trade from 13 down that is not 0 (13 when all are). Without
    // any percentage (a trade total of 0) the MaBV percentages `mabv` are used.
    void KaufpreisVerteilen(qint64 kaufpreis, const Prozente& p, const Prozente& mabv);
    // After trades were set to 0: the price over the remaining trades by
    // their percentages `vorher` from before, weighted up by the removed share.
    void RatenProzentualVerteilen(const Prozente& vorher, double entfernteProzente);
    // After trades were set to 0: the removed amount in equal shares onto
    // the installments above 0; the highest of them takes the rounding rest.
    void RatenErhoehen(qint64 entfernt);
    // An installment may be requested when every trade paying into it is finished.
    std::array<bool, anzahlRaten> AnforderbareRaten() const;
    void RatenRunden();
    void GewerkeRunden();

private:
    void RestZuletzt(qint64 soll);

    std::array<qint64, anzahlGewerke> gewerk_{};
    std::array<int, anzahlGewerke> ratennummer_{};
    std::array<bool, anzahlGewerke> fertig_{};
    std::array<qint64, anzahlRaten> rate_{};
    std::array<bool, anzahlRaten> angefordert_{};
};
