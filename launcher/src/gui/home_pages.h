// The web addresses the launcher opens: Help's two home pages and the about box's link.
#pragma once

namespace lanvrick {

// The web addresses the launcher opens: Help's two home pages and the about box's link.
inline constexpr char CompanyHomePage[] = "https://www.quendar-software.example/";
inline constexpr char ProgramHomePage[] = "https://www.quendar-software.example/lanvrick/";

}  // namespace lanvrick
