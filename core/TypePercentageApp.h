#pragma once
// The three progress areas. A first completion of an activity raises its area by 100/quotient
// points; the quotient is the number of distinct activities that bring the area to 100.

#include <string>

namespace halden {

enum class TypePercentageApp { HardSituations = 0, TrainingAbilities = 1, IntenseEmotions = 2 };

struct PercentageArea {
    const char* fieldName;
    int quotient;
};

inline PercentageArea AreaOf(TypePercentageApp type) {
    switch (type) {
    case TypePercentageApp::HardSituations: return {"percentageHardSituations", 10};
    case TypePercentageApp::TrainingAbilities: return {"percentageTrainingAbilities", 31};
    case TypePercentageApp::IntenseEmotions: return {"percentageIntenseEmotions", 11};
    }
    return {"percentageHardSituations", 10};
}

} // namespace halden
