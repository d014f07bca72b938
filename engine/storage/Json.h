#pragma once
// The full JSON type, for code that builds or walks save-file values.
#include <nlohmann/json.hpp>

#include "engine/storage/JsonFwd.h"
