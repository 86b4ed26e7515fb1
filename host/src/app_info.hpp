// The application's identity, fixed at build time.
#pragma once

namespace vorlin::app {

inline constexpr const char* kId = "com.vorlin.desktop";
inline constexpr const char* kLegacyId = "com.osmint.desktop";
inline constexpr const char* kName = "Vorlin";
inline constexpr const char* kVersion = "0.1.0";

inline constexpr int kDefaultWidth = 1440;
inline constexpr int kDefaultHeight = 900;
inline constexpr int kMinWidth = 1040;
inline constexpr int kMinHeight = 660;

}  // namespace vorlin::app
