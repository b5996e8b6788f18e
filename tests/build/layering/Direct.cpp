// Game code opening a library the platform wraps.
#include "platform/log/Log.hpp"
#include <SDL.h>
