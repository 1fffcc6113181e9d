/*
 * Copies the price from TStandardFormular::GetKaufpreis into Kaufpreis; when there is no value,
 * Kaufpreis stays unchanged and the result is false.
 */
#include "documents/Formularklassen.h"

#include "documents/TStandardFormular.h"

namespace Formularklassen {

bool TFormularInhalt::KaufpreisLaden(const QString& bauobjektID)
{
    const std::optional<double> summe = TStandardFormular::GetKaufpreis(bauobjektID);
    if (summe)
        Kaufpreis = *summe;
    return summe.has_value();
}

}  // namespace Formularklassen
