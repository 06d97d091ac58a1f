// Reference RLEW and Carmack compressors: a plain longest-match search, fast enough for
// planes of a few thousand words.
#include "Carmack.h"

#include <algorithm>
#include <cstddef>

constexpr uint8_t SupportNearTag = 0xA7;
constexpr uint8_t SupportFarTag = 0xA8;

std::vector<uint8_t> WordBytes(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * words.size());
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

std::vector<uint16_t> RlewCompress(const std::vector<uint16_t>& words, uint16_t tag) {
  std::vector<uint16_t> out{static_cast<uint16_t>(2 * words.size())};
  for (size_t i = 0; i < words.size();) {
    size_t run = 1;
    while (i + run < words.size() && words[i + run] == words[i] && run < 0xFFFF) ++run;
    if (run >= 3 || words[i] == tag) {
      out.insert(out.end(), {tag, static_cast<uint16_t>(run), words[i]});
    } else {
      out.insert(out.end(), run, words[i]);
    }
    i += run;
  }
  return out;
}

// Length of the match of the words from position from with those from position at,
// allowed to run into the words being matched (an overlapping copy).
static size_t MatchLength(const std::vector<uint16_t>& w, size_t from, size_t at, size_t limit) {
  size_t n = 0;
  while (n < limit && at + n < w.size() && w[from + n] == w[at + n]) ++n;
  return n;
}

std::vector<uint8_t> CarmackCompress(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> out{static_cast<uint8_t>(2 * words.size()),
                           static_cast<uint8_t>((2 * words.size()) >> 8)};
  for (size_t at = 0; at < words.size();) {
    size_t bestLength = 0;
    size_t bestFrom = 0;
    // Far addresses are 16-bit word numbers; counts fit a byte.
    const size_t limit = std::min<size_t>(255, words.size() - at);
    for (size_t from = std::min<size_t>(at, 0x10000); from-- > 0;) {
      const size_t length = MatchLength(words, from, at, limit);
      if (length > bestLength) {
        bestLength = length;
        bestFrom = from;
        if (length == limit) break;
      }
    }
    const size_t distance = at - bestFrom;
    if (bestLength >= 2 && distance <= 255) {
      out.insert(out.end(), {static_cast<uint8_t>(bestLength), SupportNearTag,
                             static_cast<uint8_t>(distance)});
      at += bestLength;
    } else if (bestLength >= 3) {
      out.insert(out.end(), {static_cast<uint8_t>(bestLength), SupportFarTag,
                             static_cast<uint8_t>(bestFrom), static_cast<uint8_t>(bestFrom >> 8)});
      at += bestLength;
    } else {
      const uint16_t w = words[at++];
      const uint8_t high = static_cast<uint8_t>(w >> 8);
      if (high == SupportNearTag || high == SupportFarTag) {
        out.insert(out.end(), {0, high, static_cast<uint8_t>(w)});
      } else {
        out.insert(out.end(), {static_cast<uint8_t>(w), high});
      }
    }
  }
  return out;
}

std::vector<uint8_t> StorePlane(const std::vector<uint16_t>& fileOrderValues, bool carmack) {
  const std::vector<uint16_t> rlew = RlewCompress(fileOrderValues);
  return carmack ? CarmackCompress(rlew) : WordBytes(rlew);
}
