// The text-mode screens: the title and closing banners, the old-version warning and the
// two start-up failures that end the program, with the version they all show.
#include "ui/TextScreens.h"

#include <initializer_list>
#include <string>

#include "platform/Console.h"
#include "platform/RuntimeError.h"
#include "ui/Input.h"

const char* const VersionText = "9.0.1-QX";

static void WriteLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) ConsoleWriteLine(line);
}

void ShowTitleBanner() {
  ConsoleWriteLine("");
  ConsoleWriteLine("");
  ConsoleWriteLine("                         Orvanel Editor");
  ConsoleWriteLine(std::string("                               Version: ") + VersionText);
  ConsoleWriteLine("");
  WriteLines({
      "          A full-screen level editor for Wolfenstein 3D and Spear of Destiny",
      "          maps: walls, doors, floor codes, objects and actors, painted with",
      "          the mouse on a 64 x 64 grid, one level at a time.",
      "          tilerix is free software under the MIT License.",
  });
  ConsoleWriteLine("");
  ConsoleWriteLine("");
  ConsoleWriteLine("");
  WriteLines({
      "          Run it in the directory that holds your game's map files and",
      "          its two define files. Keep a copy of your game files before you",
      "          save; press F1 in the editor for the list of commands.",
  });
  ConsoleWriteLine("");
  ConsoleWriteLine("");
  PressAnyKey();
}

void ShowOldVersionWarning() {
  WriteLines({
      "",
      "                               ***  WARNING  ***",
      "",
      "                You are running a rather old version of Wolf-3D.",
      "",
      "    This version supports only a limited number of map and object elements.",
      "",
      "              You can upgrade to the latest shareware version at",
      "               a nominal fee by calling Apogee or ID Software.",
      "                    (You pay only shipping and handling.)",
      "",
  });
  PressAnyKey();
}

void ShowClosingBanner() {
  ConsoleTextMode();
  ConsoleWriteLine("");
  ConsoleWriteLine("                Thanks for using Orvanel Tilerix");
  ConsoleWriteLine(std::string("                        Version: ") + VersionText +
                   " Modification");
  WriteLines({
      "          tilerix, a level editor for Wolfenstein 3D and Spear of Destiny",
      "          maps, is free software under the MIT License.",
      "",
      "",
      "",
      "          Saved levels are written in the game's own file format, so the",
      "          game loads them as they are. Unsaved edits end with the editor;",
      "          floor files keep single levels between sessions.",
      "",
      "",
      "",
  });
}

void FatalGameFilesMissing() {
  ShowClosingBanner();
  ConsoleWriteLine("ERROR:  Could Not Find Wolfenstein/SoD Files!");
  ConsoleWriteLine("");
  ConsoleWriteLine(
      "Be sure to install VKTEdit in the directory where your game files are located!!");
  EndProgram(0);
}

void FatalDefineFilesMissing() {
  ShowClosingBanner();
  ConsoleWriteLine("ERROR:  Could Not Find Tilerix Define Files!");
  ConsoleWriteLine("");
  ConsoleWriteLine(
      "Be sure to install the proper Tilerix Define files in your working directory!!");
  EndProgram(0);
}
