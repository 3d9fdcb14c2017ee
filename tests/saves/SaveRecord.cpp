/*
 * Builds the test records and recognises them again. The payload follows entirely from the count,
 * so check() can compute it anew and notice a text whose parts come from different saves.
 */
#include "saves/SaveRecord.h"

#include <nlohmann/json.hpp>

namespace ozz::test {

std::string SaveRecord::payloadOf(long count) {
  // The length runs from 6000 to 6996, so neighbouring counts mostly differ in size as well: 5
  // gives 6005 and 998 gives 6001.
  std::string payload(6000 + static_cast<std::size_t>(count % 997), 'a');
  for (std::size_t i = 0; i < payload.size(); i += 7) {
    // Every seventh letter moves with the count: for count 1, position 7 holds 'a' + 8, an 'i'.
    payload[i] = static_cast<char>('a' + (count + static_cast<long>(i)) % 26);
  }
  return payload;
}

std::string SaveRecord::text(const std::string& writer, long count) {
  nlohmann::json record = {{"writer", writer}, {"count", count}, {"payload", payloadOf(count)}};
  return record.dump(2) + "\n";
}

void SaveRecord::fill(eng::UserDefault& store, const std::string& writer, long count) {
  store.setStringForKey("writer", writer);
  store.setIntegerForKey("count", static_cast<int>(count));
  store.setStringForKey("payload", payloadOf(count));
}

long SaveRecord::check(const std::string& text) {
  // With exceptions switched off, a torn text comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return -1;
  }
  auto count = parsed.find("count");
  auto payload = parsed.find("payload");
  if (count == parsed.end() || !count->is_number_integer() || payload == parsed.end() ||
      !payload->is_string() || *payload != payloadOf(count->get<long>())) {
    return -1;
  }
  return count->get<long>();
}

} // namespace ozz::test
