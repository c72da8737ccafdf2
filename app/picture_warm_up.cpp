// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture_warm_up.h"

#include <system_error>

#include <QImageReader>

namespace carovana::app {

// Asking which formats can be read loads every image plugin, which the toolkit then keeps; the
// main thread's first picture finds them loaded, or waits on the loader's lock for the rest.
PictureWarmUp::PictureWarmUp() {
    try {
        thread_ = std::thread([] { QImageReader::supportedImageFormats(); });
    } catch (const std::system_error&) {
    }
}

PictureWarmUp::~PictureWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace carovana::app
