// The readable name of a C++ type ("TileManager"), for manager root objects and messages.
#pragma once
#include <string>
#include <typeinfo>

std::string ReadableTypeName(const std::type_info& type);
