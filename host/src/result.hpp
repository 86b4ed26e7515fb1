// Errors travel as values: the text that reaches the page unchanged.
#pragma once

#include <expected>
#include <string>

namespace vorlin {

template <class T>
using Result = std::expected<T, std::string>;

inline std::unexpected<std::string> fail(std::string text) { return std::unexpected<std::string>(std::move(text)); }

}  // namespace vorlin
