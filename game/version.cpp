#include "game/version.hpp"
