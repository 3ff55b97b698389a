/*
 * Hands the configured emotion to the installed UserCloud; with none installed, the emotion is
 * only logged as an error.
 */
#include "core/IntenseEmotionUpdater.h"

#include "core/UserCloud.h"
#include "engine/core/Log.h"

namespace halden {

void IntenseEmotionUpdater::SendIntenseEmotion() {
    if (UserCloud* cloud = UserCloud::Instance()) cloud->UpdateIntenseEmotion(nameEmotion);
    else engine::LogError("No cloud user database to record the emotion " + nameEmotion);
}

} // namespace halden
