/*
 * Gives a command's name as text from the same list that builds the enum, with "?" for values out
 * of range.
 */
#include "bar/commands.h"

namespace velmora {

const char* NameOf(Command command) {
  static constexpr const char* kNames[] = {
#define VELMORA_NAME(name) #name,
      VELMORA_COMMANDS(VELMORA_NAME)
#undef VELMORA_NAME
  };
  const auto i = static_cast<int>(command);
  return i >= 0 && i < kCommandCount ? kNames[i] : "?";
}

}  // namespace velmora
