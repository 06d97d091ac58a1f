// The help screen over the map area.
#pragma once

void ShowHelpScreen();
