#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The restaurant practice "50 Restaurante": the student is the only waiter of a small
// restaurant. Diners walk in and order; the waiter walks where the student taps, picks up
// empanadas and drinks from the kitchen's stations, fries the empanadas, throws away what went
// wrong and serves the tables before their patience runs out. The money earned in two minutes is
// the score; a new best score is kept on the device and raises the training-abilities progress.
void BuildRestaurantScene(engine::Scene& scene);

// Object names the tour, the tests and the benchmarks use.
namespace restaurant {
inline constexpr const char* kBestScoreKey = "RESTAURANT_MAX_SCORE_I";
inline constexpr int kWaiterLayer = 8;
inline constexpr int kTables = 4;
inline constexpr int kDiners = 5;
inline constexpr float kGameSeconds = 120;
inline constexpr float kPatienceSeconds = 45;
} // namespace restaurant

} // namespace halden
