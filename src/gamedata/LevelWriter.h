// Writing the level directory and level data files back from the level table.
#pragma once

void WriteLevels();
