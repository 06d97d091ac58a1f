// The editor's state before its first level: display toggles and filters, legend
// positions, edit mode, button values, frame colour, statistics, buffer flags, the
// drawing tool and the undo histories. Start-up, the picture tools and the tests share it.
#pragma once

// Sets every piece of editor state to what the editor starts with, CurrentLevel 1
// included. Draws nothing.
void SetStartState();
