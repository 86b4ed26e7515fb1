// Serves the page embedded in the program under `vorlin://app/`.
#pragma once

#include <webkit/webkit.h>

#include <string_view>

namespace vorlin {

inline constexpr const char* kPageScheme = "vorlin";
inline constexpr const char* kPageOrigin = "vorlin://app/";
inline constexpr const char* kStartUri = "vorlin://app/index.html";

/** True for addresses of the program's own page. */
bool isPageUri(std::string_view uri);

/** Registers the scheme on the context, as secure so that local storage and modules work. */
void registerPageScheme(WebKitWebContext* context);

}  // namespace vorlin
