/*
 * Sets textureDefault before the restart, which copies it; with three drawings, successive calls
 * give indexes 1, 2 and 0.
 */
#include "games/painting/DrawingGallery.h"

#include "games/painting/ImagePaint.h"

namespace halden {

void DrawingGallery::Next() {
    ImagePaint* game = paint.Get();
    if (!game || drawings.empty()) return;
    current_ = (current_ + 1) % int(drawings.size());
    game->textureDefault = drawings[size_t(current_)];
    game->RestoreToInitImage();
}

} // namespace halden
