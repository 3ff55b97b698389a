#include "games/kit/DropZone.h"
