#pragma once
#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vorlin {

namespace json = boost::json;

// Reading helpers that never throw: a missing or mistyped field reads as absent.
std::optional<std::string> getString(const json::object& o, std::string_view key);
std::optional<std::int64_t> getInt(const json::object& o, std::string_view key);
std::optional<bool> getBool(const json::object& o, std::string_view key);
const json::object* getObject(const json::object& o, std::string_view key);
const json::array* getArray(const json::object& o, std::string_view key);

// Parses text as a JSON object; nullopt for anything else.
std::optional<json::object> parseObject(std::string_view text);

}  // namespace vorlin
