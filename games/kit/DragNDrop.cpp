#include "games/kit/DragNDrop.h"
