// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/font_warm_up.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace carovana::app {

// The configuration fontconfig keeps is the process's one current configuration, which the
// toolkit's font database takes up as it stands. Without a thread the toolkit reads it itself.
FontWarmUp::FontWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

void FontWarmUp::finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace carovana::app
