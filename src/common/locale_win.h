#pragma once
#include <string>

#include "common/number_text.h"

namespace velmora {

// How the user's locale writes numbers.
NumberFormat UserNumberFormat();
// The folder holding the running exe, without a trailing separator (UTF-8).
std::string ProgramFolder();

}  // namespace velmora
