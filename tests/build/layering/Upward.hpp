#pragma once
// A lower layer reaching up into the engine.
#include <string>

#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
