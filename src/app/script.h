#pragma once
// The script language of --script: one command a line, '#' starts a comment.
//   tap X Y                tap @NAME [DX DY]
//   hold @NAME MS          (one finger down on the object, still, for MS, then up)
//   drag X1 Y1 X2 Y2 MS    pinch CX CY D0 D1 MS
//   reveal @NAME           wait MS
//   shot PATH              dump PATH
//   quit
// Coordinates are content units. Reading checks every line; names are
// looked up when the command runs.
#include <string>
#include <string_view>
#include <vector>

namespace nt::app {

struct ScriptCommand {
  enum class Kind { Tap, TapName, Hold, Drag, Pinch, Reveal, Wait, Shot, Dump, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  std::vector<double> numbers;
  std::string name;  // @NAME without the '@'
  std::string path;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script cannot be read
  bool ok() const { return error.empty(); }
};

ParsedScript parseScript(std::string_view text);

}  // namespace nt::app
