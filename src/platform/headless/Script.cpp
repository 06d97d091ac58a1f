// The session player's script: reading it and turning each line into a command.
// Owns SessionScript; the headless backend replays it.
#include "platform/headless/Script.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Console.h"
#include "platform/Keyboard.h"

std::vector<ScriptCommand> SessionScript;
std::string SessionScriptName;
bool SessionScriptLoaded = false;

struct NamedKey {
  const char* name;
  uint8_t byte;  // the character, or 0 for an extended key
  uint8_t scan;
};

static const NamedKey NamedKeys[] = {
    {"Esc", 27, 0},          {"Enter", 13, 0},      {"Backspace", 8, 0},   {"Space", ' ', 0},
    {"Tab", 9, 0},           {"F1", 0, ScanF1},     {"F2", 0, ScanF2},     {"F3", 0, ScanF3},
    {"F4", 0, ScanF4},       {"F5", 0, ScanF5},     {"F6", 0, ScanF6},     {"F7", 0, ScanF7},
    {"F8", 0, ScanF8},       {"F9", 0, ScanF9},     {"F10", 0, ScanF10},   {"F11", 0, ScanF11},
    {"F12", 0, ScanF12},     {"Home", 0, ScanHome}, {"End", 0, ScanEnd},   {"PgUp", 0, ScanPgUp},
    {"PgDn", 0, ScanPgDn},   {"Up", 0, ScanUp},     {"Down", 0, ScanDown}, {"Left", 0, ScanLeft},
    {"Right", 0, ScanRight}, {"Ins", 0, ScanIns},   {"Del", 0, ScanDel},
};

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

// UTF-8 text to code page 437 bytes; false when a character has no code.
static bool Cp437FromUtf8(const std::string& text, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < text.size();) {
    uint8_t lead = static_cast<uint8_t>(text[i]);
    uint32_t cp;
    int extra;
    if (lead < 0x80) {
      cp = lead, extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F, extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F, extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07, extra = 3;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      uint8_t next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    int ch = Cp437FromUnicode(cp);
    if (ch < 0) return false;
    out.push_back(static_cast<uint8_t>(ch));
  }
  return true;
}

static bool ParseKey(const std::string& word, std::vector<uint8_t>& keys) {
  for (const NamedKey& key : NamedKeys) {
    if (SameWordIgnoringCase(word, key.name)) {
      keys.push_back(key.byte);
      if (key.byte == 0) keys.push_back(key.scan);
      return true;
    }
  }
  std::vector<uint8_t> bytes;
  if (!Cp437FromUtf8(word, bytes) || bytes.size() != 1) return false;
  keys.push_back(bytes[0]);
  return true;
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
    bits = 0x02;
  } else if (SameWordIgnoringCase(word, "ctrl")) {
    bits = 0x04;
  } else if (SameWordIgnoringCase(word, "alt")) {
    bits = 0x08;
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
static std::string ParseLine(const std::string& line, ScriptCommand& command, bool& click) {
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
    if (!Cp437FromUtf8(rest, command.keys)) return "type: a character without a code page 437 code";
    return "";
  }
  if (verb == "key") {
    command.action = ScriptAction::Keys;
    if (args.empty()) return "key needs at least one key";
    for (const std::string& word : args) {
      if (!ParseKey(word, command.keys)) return "unknown key \"" + word + "\"";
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
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptCommand command;
    bool click = false;
    std::string problem = ParseLine(line, command, click);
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
