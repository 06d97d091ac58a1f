// The check's report in words and as JSON.
#include "cli/CheckReport.h"

#include <cstdio>

// Appends the parts to text in turn, with no string made for each joint.
template <typename... Parts>
static void Append(std::string& text, const Parts&... parts) {
  (text.append(parts), ...);
}

static void AppendFindingLine(std::string& text, const std::string& file, int level,
                              const Finding& f) {
  Append(text, file, ":", std::to_string(level), ": ", SeverityName(f.severity), ": ", f.what);
  if (f.count > 0 || !f.cells.empty()) {
    Append(text, " (", std::to_string(f.count));
    if (!f.cells.empty()) {
      text += "; cells";
      for (const FindingCell& c : f.cells)
        Append(text, " ", std::to_string(c.x), ",", std::to_string(c.y));
    }
    text += ")";
  }
  text += "\n";
}

std::string FindingLine(const std::string& file, int level, const Finding& f) {
  std::string line;
  AppendFindingLine(line, file, level, f);
  return line;
}

static void AppendCounts(std::string& text, const LimitCounts& c) {
  Append(text, "game limits: ", std::to_string(c.statics), " statics (the game quits at ",
         std::to_string(GameMaxStatics), "), ", std::to_string(c.actors), " of ",
         std::to_string(GameMaxActors), " actor slots with the player's, ", std::to_string(c.doors),
         " of ", std::to_string(GameMaxDoors), " doors");
}

std::string LevelLines(const std::string& file, const CheckedLevel& level, bool quiet) {
  std::string text;
  const std::string where = file + ":" + std::to_string(level.level) + ": ";
  if (!quiet) {
    Append(text, where, "note: level \"", level.name, "\"\n");
    for (const MapCheckRow& row : MapCheckRows(level.check.mapCheck))
      Append(text, where, "note: map check: ", row.Label, row.Text, "\n");
    Append(text, where, "note: map check: ", level.check.mapCheck.Passed() ? "PASSED" : "FAILED",
           "\n");
    Append(text, where, "note: ");
    AppendCounts(text, level.check.counts);
    text += "\n";
  }
  for (const Finding& f : level.check.findings) {
    if (quiet && f.severity == FindingSeverity::Note) continue;
    AppendFindingLine(text, file, level.level, f);
  }
  return text;
}

CheckTotals TotalsOf(const std::vector<CheckedLevel>& levels) {
  CheckTotals t;
  for (const CheckedLevel& l : levels) {
    ++t.levels;
    if (l.check.Quits()) ++t.quitting;
    for (const Finding& f : l.check.findings) {
      if (f.severity == FindingSeverity::Error) ++t.errors;
      if (f.severity == FindingSeverity::Warning) ++t.warnings;
    }
  }
  return t;
}

static std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SummaryLine(const CheckTotals& t) {
  return Plural(t.levels, "level", "levels") +
         " checked: " + Plural(t.quitting, "level makes", "levels make") + " the game quit; " +
         Plural(t.errors, "error", "errors") + ", " + Plural(t.warnings, "warning", "warnings") +
         "\n";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

static std::string Bool(bool b) {
  return b ? "true" : "false";
}

static std::string FindingJson(const Finding& f) {
  std::string out = "{\"severity\": " + JsonString(SeverityName(f.severity)) +
                    ", \"rule\": " + JsonString(f.rule) + ", \"what\": " + JsonString(f.what) +
                    ", \"count\": " + std::to_string(f.count) + ", \"cells\": [";
  for (size_t i = 0; i < f.cells.size(); ++i) {
    out += (i ? ", [" : "[") + std::to_string(f.cells[i].x) + ", " + std::to_string(f.cells[i].y) +
           "]";
  }
  return out + "]}";
}

static std::string LevelJson(const CheckedLevel& l) {
  const LevelCheck& c = l.check;
  std::string out =
      "    {\"level\": " + std::to_string(l.level) + ", \"name\": " + JsonString(l.name) +
      ", \"width\": " + std::to_string(l.width) + ", \"height\": " + std::to_string(l.height) +
      ",\n     \"mapCheck\": {\"rows\": [";
  bool first = true;
  for (const MapCheckRow& row : MapCheckRows(c.mapCheck)) {
    std::string label = row.Label;
    label = label.substr(
        0, label.find("  ") != std::string::npos ? label.find("  ") : label.find(" ->"));
    out += std::string(first ? "" : ", ") + "{\"label\": " + JsonString(label) +
           ", \"pass\": " + Bool(row.Pass) + ", \"text\": " + JsonString(row.Text) + "}";
    first = false;
  }
  out += "], \"verdict\": " + JsonString(c.mapCheck.Passed() ? "PASSED" : "FAILED") + "},\n";
  out += "     \"counts\": {\"statics\": " + std::to_string(c.counts.statics) +
         ", \"actors\": " + std::to_string(c.counts.actors) +
         ", \"doors\": " + std::to_string(c.counts.doors) + "},\n";
  out += "     \"quits\": " + Bool(c.Quits()) + ",\n     \"findings\": [";
  for (size_t i = 0; i < c.findings.size(); ++i)
    out += std::string(i ? ",\n       " : "\n       ") + FindingJson(c.findings[i]);
  return out + "]}";
}

std::string ReportJson(const std::string& file, const std::string& game,
                       const std::vector<CheckedLevel>& levels) {
  const CheckTotals t = TotalsOf(levels);
  std::string out = "{\n  \"file\": " + JsonString(file) + ",\n  \"game\": " + JsonString(game) +
                    ",\n  \"limits\": {\"statics\": " + std::to_string(GameMaxStatics) +
                    ", \"actors\": " + std::to_string(GameMaxActors) +
                    ", \"doors\": " + std::to_string(GameMaxDoors) + "},\n  \"levels\": [\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) out += ",\n";
    out += LevelJson(levels[i]);
  }
  out += "\n  ],\n  \"summary\": {\"levels\": " + std::to_string(t.levels) +
         ", \"quitting\": " + std::to_string(t.quitting) +
         ", \"errors\": " + std::to_string(t.errors) +
         ", \"warnings\": " + std::to_string(t.warnings) + "}\n}\n";
  return out;
}
