// The two expanded planes of the level being edited.
#include "gamedata/Planes.h"

TilePlane MapPlane{};
TilePlane ObjectPlane{};
