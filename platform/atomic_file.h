#pragma once
// The desktop services' small files (saved-game slot, unconsumed purchases,
// achievements, push messages) are read and written like every other file of the
// game: through the one opener and the one atomic writer of the engine.
#include "engine/util/private_files.h"
