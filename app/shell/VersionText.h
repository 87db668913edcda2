#pragma once

#include <QString>

#include <cstdint>

// A version number as the program shows it: hundreds before the point, the
// rest as two digits (200 is "2.00", 5 is "0.05").
QString FormatVersion(std::uint32_t version);
// The installed version so formatted; "0.00" when the installation names
// none.
QString InstalledVersionText();
