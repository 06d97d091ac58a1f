// The session player's script: reading it and turning each line into a command.
// Owns SessionScript; the headless backend replays it.
#include "platform/headless/Script.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/CodePage437.h"
#include "platform/KeyCodes.h"
#include "platform/Keyboard.h"

std::vector<ScriptCommand> SessionScript;
std::string SessionScriptName;
bool SessionScriptLoaded = false;

// A key of the script: a character, a function key (by its number) or a cursor key
// (by its plain scan code).
enum class KeyKind { Character, Function, Cursor };

struct NamedKey {
  const char* name;
  KeyKind kind;
  uint8_t code;
};

// clang-format off
static const NamedKey NamedKeys[] = {
    {"Esc", KeyKind::Character, 27}, {"Enter", KeyKind::Character, 13},
    {"Backspace", KeyKind::Character, 8}, {"Space", KeyKind::Character, ' '},
    {"Tab", KeyKind::Character, 9},
    {"F1", KeyKind::Function, 1}, {"F2", KeyKind::Function, 2}, {"F3", KeyKind::Function, 3},
    {"F4", KeyKind::Function, 4}, {"F5", KeyKind::Function, 5}, {"F6", KeyKind::Function, 6},
    {"F7", KeyKind::Function, 7}, {"F8", KeyKind::Function, 8}, {"F9", KeyKind::Function, 9},
    {"F10", KeyKind::Function, 10}, {"F11", KeyKind::Function, 11},
    {"F12", KeyKind::Function, 12},
    {"Home", KeyKind::Cursor, ScanHome}, {"End", KeyKind::Cursor, ScanEnd},
    {"PgUp", KeyKind::Cursor, ScanPgUp}, {"PgDn", KeyKind::Cursor, ScanPgDn},
    {"Up", KeyKind::Cursor, ScanUp}, {"Down", KeyKind::Cursor, ScanDown},
    {"Left", KeyKind::Cursor, ScanLeft}, {"Right", KeyKind::Cursor, ScanRight},
    {"Ins", KeyKind::Cursor, ScanIns}, {"Del", KeyKind::Cursor, ScanDel},
};
// clang-format on

// Bits of the first shift-flag byte that hold and free set and clear.
constexpr uint8_t ShiftBit = 0x02, CtrlBit = 0x04, AltBit = 0x08;

static bool SameWordIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Appends the bytes the keyboard gives one key while the modifiers in held are down, as
// the window gives them; "" or the problem (a combination that gives no key).
static std::string PushKey(KeyKind kind, uint8_t code, uint8_t held, std::vector<uint8_t>& keys) {
  const KeyModifier modifier = ActingModifier(held & ShiftBit, held & CtrlBit, held & AltBit);
  const bool ctrl = modifier == KeyModifier::Ctrl;
  if (kind == KeyKind::Function || kind == KeyKind::Cursor) {
    keys.push_back(0);
    keys.push_back(kind == KeyKind::Function ? FunctionKeyScan(code, modifier)
                                             : CursorKeyScan(code, modifier));
    return "";
  }
  switch (code) {
    case 13:
      if (held & AltBit) return "alt with Enter switches full screen and gives no key";
      keys.push_back(ctrl ? 10 : 13);
      return "";
    case 8:
      keys.push_back(ctrl ? 127 : 8);
      return "";
    case 9:
      if (modifier == KeyModifier::Shift) {
        keys.push_back(0);
        keys.push_back(0x0F);
      } else {
        keys.push_back(9);
      }
      return "";
    case 27:
    case ' ':
      keys.push_back(code);
      return "";
    default:
      break;
  }
  if (modifier != KeyModifier::Ctrl && modifier != KeyModifier::Alt) {
    keys.push_back(code);  // characters arrive as written, Shift or not
    return "";
  }
  const char character = static_cast<char>(code);
  if (ctrl) {
    if (uint8_t byte = CtrlLetterByte(character)) {
      keys.push_back(byte);
      return "";
    }
  } else if (uint8_t scan = AltKeyScan(character)) {
    keys.push_back(0);
    keys.push_back(scan);
    return "";
  }
  std::string shown;
  AppendCp437AsUtf8(shown, code);
  return std::string(ctrl ? "ctrl" : "alt") + " with \"" + shown + "\" gives no key";
}

// One word of a key command; "" or the problem.
static std::string ParseKey(const std::string& word, uint8_t held, std::vector<uint8_t>& keys) {
  for (const NamedKey& key : NamedKeys) {
    if (SameWordIgnoringCase(word, key.name)) return PushKey(key.kind, key.code, held, keys);
  }
  std::string bytes;
  if (!TypedTextToCp437(word, bytes) || bytes.size() != 1) return "unknown key \"" + word + "\"";
  return PushKey(KeyKind::Character, static_cast<uint8_t>(bytes[0]), held, keys);
}

static bool ParseNumber(const std::string& word, int& value) {
  if (word.empty() || word.size() > 6) return false;
  size_t i = word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  int result = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    result = result * 10 + (word[i] - '0');
  }
  value = word[0] == '-' ? -result : result;
  return true;
}

static bool ParseButtons(const std::string& word, uint16_t& mask) {
  mask = 0;
  size_t start = 0;
  while (start <= word.size()) {
    size_t plus = word.find('+', start);
    std::string part =
        word.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (SameWordIgnoringCase(part, "left")) {
      mask |= 1;
    } else if (SameWordIgnoringCase(part, "right")) {
      mask |= 2;
    } else if (SameWordIgnoringCase(part, "middle")) {
      mask |= 4;
    } else {
      return false;
    }
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return mask != 0;
}

static bool ParseModifier(const std::string& word, uint8_t& bits) {
  if (SameWordIgnoringCase(word, "shift")) {
    bits = ShiftBit;
  } else if (SameWordIgnoringCase(word, "ctrl")) {
    bits = CtrlBit;
  } else if (SameWordIgnoringCase(word, "alt")) {
    bits = AltBit;
  } else {
    return false;
  }
  return true;
}

struct NamedError {
  const char* name;
  int error;
};

static const NamedError NamedErrors[] = {
    {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EFBIG", EFBIG},   {"EACCES", EACCES},
    {"EPERM", EPERM},   {"EROFS", EROFS},   {"EIO", EIO},       {"ENOENT", ENOENT},
    {"EXDEV", EXDEV},   {"EMLINK", EMLINK}, {"ENOMEM", ENOMEM},
};

static bool ParseError(const std::string& word, int& error) {
  for (const NamedError& named : NamedErrors) {
    if (word == named.name) {
      error = named.error;
      return true;
    }
  }
  return false;
}

// fault N [ERROR] | fault create|list|write ERROR | fault none
static std::string ParseFault(const std::vector<std::string>& args, ScriptCommand& command) {
  const char* usage = "fault needs N [ERROR], create|list|write ERROR, or none";
  if (args.size() == 1 && args[0] == "none") {
    command.fault = FileFaultKind::None;
    return "";
  }
  if (args.empty() || args.size() > 2) return usage;
  if (ParseNumber(args[0], command.faultStep)) {
    if (command.faultStep < 1) return usage;
    command.fault = FileFaultKind::Step;
    if (args.size() == 2 && !ParseError(args[1], command.faultError)) {
      return "unknown error \"" + args[1] + "\"";
    }
    return "";
  }
  if (args.size() != 2) return usage;
  if (args[0] == "create") {
    command.fault = FileFaultKind::Create;
  } else if (args[0] == "list") {
    command.fault = FileFaultKind::List;
  } else if (args[0] == "write") {
    command.fault = FileFaultKind::Write;
  } else {
    return usage;
  }
  if (!ParseError(args[1], command.faultError)) return "unknown error \"" + args[1] + "\"";
  return "";
}

static std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

// One line into a command; returns "" or the problem. Blank and comment lines set
// command.line to 0. A click is returned as its move, with its button in buttons.
// held: the modifiers that the hold and free lines so far leave down; keys are given
// the bytes they have under them.
static std::string ParseLine(const std::string& line, ScriptCommand& command, bool& click,
                             uint8_t& held) {
  click = false;
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return "";
  size_t end = line.find_first_of(" \t", start);
  std::string verb = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::string rest = end == std::string::npos ? "" : line.substr(end + 1);
  std::vector<std::string> args = Words(rest);
  command.line = 1;

  if (verb == "type") {
    // The text runs to the line's end, blanks included; one blank after the verb separates.
    command.action = ScriptAction::Keys;
    if (rest.empty()) return "type needs a text";
    std::string bytes;
    if (!TypedTextToCp437(rest, bytes)) return "type: a character without a code page 437 key";
    for (char byte : bytes) {
      std::string problem =
          PushKey(KeyKind::Character, static_cast<uint8_t>(byte), held, command.keys);
      if (!problem.empty()) return "type: " + problem;
    }
    return "";
  }
  if (verb == "key") {
    command.action = ScriptAction::Keys;
    if (args.empty()) return "key needs at least one key";
    for (const std::string& word : args) {
      std::string problem = ParseKey(word, held, command.keys);
      if (!problem.empty()) return problem;
    }
    return "";
  }
  if (verb == "move" || verb == "click") {
    command.action = ScriptAction::Move;
    size_t most = verb == "move" ? 2 : 3;
    if (args.size() < 2 || args.size() > most) {
      return verb == "move" ? "move needs X Y" : "click needs X Y [BUTTON]";
    }
    if (!ParseNumber(args[0], command.x) || !ParseNumber(args[1], command.y)) {
      return "bad position \"" + args[0] + " " + args[1] + "\"";
    }
    click = verb == "click";
    command.buttons = 1;
    if (args.size() == 3 && !ParseButtons(args[2], command.buttons)) {
      return "unknown button \"" + args[2] + "\"";
    }
    return "";
  }
  if (verb == "press") {
    command.action = ScriptAction::Press;
    if (args.size() != 1) return "press needs BUTTON[+BUTTON]";
    if (!ParseButtons(args[0], command.buttons)) return "unknown button \"" + args[0] + "\"";
    return "";
  }
  if (verb == "release") {
    command.action = ScriptAction::Release;
    if (!args.empty()) return "release takes no arguments";
    return "";
  }
  if (verb == "hold" || verb == "free") {
    command.action = verb == "hold" ? ScriptAction::Hold : ScriptAction::Free;
    if (args.empty()) return verb + " needs shift, ctrl or alt";
    for (const std::string& word : args) {
      uint8_t bits = 0;
      if (!ParseModifier(word, bits)) return "unknown modifier \"" + word + "\"";
      command.modifiers |= bits;
    }
    if (command.action == ScriptAction::Hold) {
      held |= command.modifiers;
    } else {
      held &= static_cast<uint8_t>(~command.modifiers);
    }
    return "";
  }
  if (verb == "screenshot" || verb == "dump" || verb == "text") {
    command.action = verb == "screenshot" ? ScriptAction::Screenshot
                     : verb == "dump"     ? ScriptAction::Dump
                                          : ScriptAction::Text;
    if (args.size() != 1) return verb + " needs one FILE";
    command.file = args[0];
    return "";
  }
  if (verb == "fault") {
    command.action = ScriptAction::Fault;
    return ParseFault(args, command);
  }
  return "unknown command \"" + verb + "\"";
}

bool ParseSessionScript(const std::string& text, std::vector<ScriptCommand>& commands,
                        std::string& error) {
  commands.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  uint8_t held = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptCommand command;
    bool click = false;
    std::string problem = ParseLine(line, command, click, held);
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (command.line == 0) continue;
    command.line = number;
    if (click) {
      ScriptCommand press = command, release = command;
      press.action = ScriptAction::Press;
      release.action = ScriptAction::Release;
      command.buttons = 0;
      commands.push_back(command);
      commands.push_back(press);
      commands.push_back(release);
      continue;
    }
    commands.push_back(command);
  }
  return true;
}

bool LoadSessionScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tilerix-play: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!ParseSessionScript(text.str(), SessionScript, error)) {
    std::fprintf(stderr, "tilerix-play: %s, %s\n", path.c_str(), error.c_str());
    return false;
  }
  SessionScriptName = path;
  SessionScriptLoaded = true;
  return true;
}
