/*
 * The build defines the host and port; compilation stops when the host is undefined.
 */
#include "update/update_host.h"

#ifndef MEWLARK_UPDATE_HOST
#error MEWLARK_UPDATE_HOST and MEWLARK_UPDATE_PORT must be defined by the build
#endif

const wchar_t* const kUpdateHost = MEWLARK_UPDATE_HOST;
const std::uint16_t kUpdatePort = MEWLARK_UPDATE_PORT;
