// Game code opening a library the platform wraps.
#include <SDL.h>
#include "platform/log/Log.hpp"
