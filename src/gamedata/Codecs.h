// The plane codecs: RLEW runs, the Carmack container with near and far pointers,
// and the conversion between stored planes and expanded TilePlanes.
#pragma once
#include <cstdint>
#include "gamedata/Levels.h"
#include "gamedata/Planes.h"

constexpr uint16_t RlewTag = 0xABCD;
constexpr uint8_t NearTag = 0xA7;
constexpr uint8_t FarTag = 0xA8;
constexpr uint16_t ExpandedPlaneBytes = 8192;

// Expands a Carmack container; the result's size is the container's first word.
PlaneBlock CarmackExpand(const PlaneBlock& source);
// Stored plane (layout from GameVersion) into a TilePlane. The block is unchanged.
void UnpackPlane(const PlaneBlock& block, TilePlane& plane);
// TilePlane into a new stored block (layout from GameVersion); the plane is unchanged.
void PackPlane(const TilePlane& plane, PlaneBlock& block);
// Replaces planes 0 and 1 of CurrentLevel's record by the packed MapPlane, ObjectPlane.
void PackCurrentLevel();
