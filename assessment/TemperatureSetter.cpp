/*
 * Pushes its authored value, colour and face to the thermometer when asked.
 */
#include "assessment/TemperatureSetter.h"

#include "assessment/FactorController.h"
#include "assessment/Thermometer.h"

namespace halden {

void TemperatureSetter::UpdateTemperature() {
    // Without a keeper the state is still applied.
    if (FactorController* keeper = FactorController::Instance(); keeper && keeper->Factor() == 0) return;
    if (Thermometer* t = Thermometer::Instance()) t->SetTemperature(value, color, frog);
}

} // namespace halden
