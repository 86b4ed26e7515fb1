// The one translation unit that compiles Boost.JSON, which Debian ships header-only.
#include <boost/json/src.hpp>

#include "json.hpp"

namespace vorlin {

std::optional<std::string> getString(const json::object& o, std::string_view key) {
  auto it = o.find(key);
  if (it == o.end() || !it->value().is_string()) return std::nullopt;
  return std::string(it->value().get_string());
}

// Accepts a signed integer, an unsigned one up to INT64_MAX, or a double holding a whole number
// within ±9e15, where doubles still represent every integer exactly. So 3.0 reads as 3, while 3.5,
// 1e16 and the string "3" read as absent.
std::optional<std::int64_t> getInt(const json::object& o, std::string_view key) {
  auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  const auto& v = it->value();
  if (v.is_int64()) return v.get_int64();
  if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v.get_uint64());
  if (v.is_double()) {
    double d = v.get_double();
    if (d >= -9.0e15 && d <= 9.0e15 && static_cast<double>(static_cast<std::int64_t>(d)) == d)
      return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<bool> getBool(const json::object& o, std::string_view key) {
  auto it = o.find(key);
  if (it == o.end() || !it->value().is_bool()) return std::nullopt;
  return it->value().get_bool();
}

// The pointer aims into o and stays valid only while o is alive and unchanged; it is nullptr when
// the key is missing or not an object.
const json::object* getObject(const json::object& o, std::string_view key) {
  auto it = o.find(key);
  return (it == o.end() || !it->value().is_object()) ? nullptr : &it->value().get_object();
}

const json::array* getArray(const json::object& o, std::string_view key) {
  auto it = o.find(key);
  return (it == o.end() || !it->value().is_array()) ? nullptr : &it->value().get_array();
}

std::optional<json::object> parseObject(std::string_view text) {
  boost::system::error_code ec;
  // The error-code overload of parse reports bad text through ec instead of throwing.
  json::value v = json::parse(text, ec);
  if (ec || !v.is_object()) return std::nullopt;
  return std::move(v.get_object());
}

}  // namespace vorlin
