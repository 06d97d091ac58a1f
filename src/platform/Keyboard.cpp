// The keyboard queue of DOS key bytes and the two BIOS shift-flag bytes.
// Owns the queue, KeyboardFlags1/2 and CloseRequested; backends fill them.
#include "platform/Keyboard.h"

#include <deque>

#include "platform/Backend.h"
#include "platform/Idle.h"

uint8_t KeyboardFlags1 = 0;
uint8_t KeyboardFlags2 = 0;
bool CloseRequested = false;

static std::deque<uint8_t> keyQueue;

void KeyboardPushByte(uint8_t byte) {
  keyQueue.push_back(byte);
}

void KeyboardPushExtended(uint8_t scan) {
  keyQueue.push_back(0);
  keyQueue.push_back(scan);
}

size_t KeyboardQueued() {
  return keyQueue.size();
}

void KeyboardFlush() {
  keyQueue.clear();
}

bool KeyboardHit() {
  BackendPoll(PollKind::Keyboard);
  return !keyQueue.empty();
}

uint8_t KeyboardRead() {
  while (keyQueue.empty()) BackendPoll(PollKind::Keyboard);
  uint8_t byte = keyQueue.front();
  keyQueue.pop_front();
  PollInputTaken();
  return byte;
}

void KeyboardReadFlags(uint8_t& first, uint8_t& second) {
  BackendPoll(PollKind::Keyboard);
  first = KeyboardFlags1;
  second = KeyboardFlags2;
}
