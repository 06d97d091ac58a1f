// The session player's script: parsing, and replaying it on idle polls.
#include "platform/headless/Script.h"

bool LoadSessionScript(const std::string&) { return false; }

void SessionScriptPoll(PollKind, bool) {}
